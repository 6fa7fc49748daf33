#!/usr/bin/env python3
"""What "cmake --install" and the Debian package put on a machine, checked as a new user meets it.

    check_install.py BUILD_DIR [--deb]

Installs BUILD_DIR into a temporary DESTDIR under the prefix /usr and checks the tree: exactly
the program, its help files, the manual page, the desktop entry, XScreenSaver's settings file,
the copyright, the package's changelog and the PAM service in /etc/pam.d, and no set-ID bit
anywhere. The PAM service follows the prefix of the install: /etc/pam.d for /usr/local too,
<prefix>/etc/pam.d for others. The installed program, started from another working directory
through a link, finds its help: a click on the configuration dialog's Help button opens the help
viewer, and the screen differs from the one a data directory without help gives. The manual page
passes groff's and man's warnings, the desktop entry desktop-file-validate, and the names shown
agree with --version. The changelog is compressed without a name or a time and its newest entry
is the version that --version prints. With --deb it also builds the Debian package with CPack
and checks its files, its fields and that the PAM service is a conffile.
"""
import gzip
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

PREFIX = "usr"
EXPECTED_FILES = {
    "usr/bin/vornelix",
    "usr/bin/vornelix-photos",
    "usr/share/vornelix/vornelix.hlp",
    "usr/share/vornelix/control.hlp",
    "usr/share/man/man1/vornelix.1.gz",
    "usr/share/man/man1/vornelix-photos.1.gz",
    "usr/share/applications/vornelix.desktop",
    "usr/share/xscreensaver/config/vornelix.xml",
    "usr/share/doc/vornelix/copyright",
    # A native package's changelog, by Debian's policy.
    "usr/share/doc/vornelix/changelog.gz",
    "etc/pam.d/vornelix",
}
PAM_SERVICE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../data/pam/vornelix")
# Where other prefixes put the PAM service: PAM reads /etc/pam.d only.
PAM_SERVICE_BY_PREFIX = {
    "/usr/local": "etc/pam.d/vornelix",
    "/opt/vornelix": "opt/vornelix/etc/pam.d/vornelix",
    "/home/someone/.local": "home/someone/.local/etc/pam.d/vornelix",
}
# The configuration dialog's Help button on a 800 x 600 headless screen.
HELP_BUTTON = (328, 110)

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)
    return condition


def run(command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


def files_under(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def headless_environment(work, data_dir=None):
    environment = {k: v for k, v in os.environ.items()
                   if not k.startswith("VORNELIX_") and k != "DISPLAY"}
    environment.update({
        "VORNELIX_BACKEND": "headless",
        "VORNELIX_HEADLESS_SIZE": "800x600",
        "VORNELIX_HEADLESS_SCRIPT": os.path.join(work, "script"),
        "VORNELIX_WINDIR": os.path.join(work, "windows"),
    })
    if data_dir is not None:
        environment["VORNELIX_DATA_DIR"] = data_dir
    return environment


def screen_after_help(work, data_dir=None):
    """The screen shown after a click on the configuration dialog's Help button (PNG bytes)."""
    shutil.rmtree(os.path.join(work, "windows"), ignore_errors=True)
    shot = os.path.join(work, "after-help.png")
    if os.path.exists(shot):
        os.remove(shot)
    with open(os.path.join(work, "script"), "w") as script:
        # An absolute path: the saver changes its working directory when it lists photos.
        script.write(f"400 click {HELP_BUTTON[0]} {HELP_BUTTON[1]}\n"
                     f"1500 screenshot {shot}\n"
                     "1600 key 0x1B\n")
    result = run(["./vornelix", "/c"], cwd=work, timeout=60,
                 env=headless_environment(work, data_dir))
    check(result.returncode == 1, f"the configuration dialog ended with {result.returncode}: "
          f"{result.stderr}")
    if not check(os.path.exists(shot), "no screenshot was taken"):
        return b""
    with open(shot, "rb") as screen:
        return screen.read()


def check_tree(root):
    found = files_under(root)
    check(found == EXPECTED_FILES, f"installed files differ: missing {EXPECTED_FILES - found}, "
          f"unexpected {found - EXPECTED_FILES}")
    program = os.path.join(root, "usr/bin/vornelix")
    check(os.access(program, os.X_OK), "the program is not executable")
    set_id = [name for name in found
              if os.stat(os.path.join(root, name)).st_mode & (stat.S_ISUID | stat.S_ISGID)]
    check(set_id == [], f"installed with a set-ID bit: {set_id}")
    service = os.path.join(root, "etc/pam.d/vornelix")
    if check(os.path.isfile(service), "no PAM service in etc/pam.d"):
        check(stat.S_IMODE(os.stat(service).st_mode) == 0o644,
              f"the PAM service's mode is {oct(os.stat(service).st_mode)}")
        with open(service) as installed, open(PAM_SERVICE) as source:
            check(installed.read() == source.read(), "the installed PAM service differs")


def check_pam_service_prefixes(build, work):
    for prefix, expected in PAM_SERVICE_BY_PREFIX.items():
        root = os.path.join(work, "prefix-root")
        shutil.rmtree(root, ignore_errors=True)
        result = run(["cmake", "--install", build, "--prefix", prefix],
                     env=dict(os.environ, DESTDIR=root))
        check(result.returncode == 0, f"cmake --install --prefix {prefix} failed: {result.stderr}")
        services = {name for name in files_under(root) if "pam.d" in name}
        check(services == {expected}, f"the prefix {prefix} put the PAM service in {services}")


def check_program(root, work):
    program = os.path.join(root, "usr/bin/vornelix")
    os.symlink(program, os.path.join(work, "vornelix"))
    version = run(["./vornelix", "--version"], cwd=work, env={"PATH": "/usr/bin:/bin"})
    check(version.returncode == 0, "--version did not end with 0")
    print("installed program:", version.stdout.strip())
    # The same clicks with a data directory without help files: only the help viewer differs.
    empty = os.path.join(work, "no-help")
    os.makedirs(empty)
    found = screen_after_help(work)
    check(found != b"" and found != screen_after_help(work, empty),
          "the installed program's Help opened no help viewer")
    return version.stdout


def listed_name(version_line):
    # "vornelix (Brevanto Calendar) 1.0.0"
    return version_line[version_line.index("(") + 1:version_line.rindex(")")]


def check_man_page(root, work):
    page = os.path.join(work, "vornelix.1")
    with gzip.open(os.path.join(root, "usr/share/man/man1/vornelix.1.gz"), "rb") as packed:
        with open(page, "wb") as plain:
            plain.write(packed.read())
    groff = run(["groff", "-man", "-ww", "-z", page])
    check(groff.returncode == 0 and groff.stderr == "", f"groff warns: {groff.stderr}")
    environment = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
    man = run(["man", "--warnings", "-l", page], env=environment)
    check(man.returncode == 0 and man.stderr == "", f"man warns: {man.stderr}")
    check("xss-lock" in man.stdout and "EXIT STATUS" in man.stdout,
          "the manual page lacks its examples or exit values")


def check_changelog(root, work, version):
    packed = os.path.join(root, "usr/share/doc/vornelix/changelog.gz")
    if not check(os.path.exists(packed), "no changelog was installed"):
        return
    with open(packed, "rb") as file:
        header = file.read(10)
    # gzip -n: no file name (flag 0x08) and no time stamp, so that every build gives the same file.
    check(header[3] & 0x08 == 0 and header[4:8] == b"\0\0\0\0",
          "the changelog was compressed with its name or time")
    plain = os.path.join(work, "changelog")
    with gzip.open(packed, "rb") as source, open(plain, "wb") as target:
        target.write(source.read())
    newest = run(["dpkg-parsechangelog", "-l", plain, "-S", "Version"])
    program_version = version.split()[-1]
    check(newest.returncode == 0 and newest.stdout.strip() == program_version,
          f"the changelog's newest entry is {newest.stdout.strip()!r}{newest.stderr}, "
          f"the program is {program_version!r}")


def check_names(root, version):
    name = listed_name(version)
    desktop = os.path.join(root, "usr/share/applications/vornelix.desktop")
    validate = run(["desktop-file-validate", desktop])
    check(validate.returncode == 0 and validate.stdout == "",
          f"desktop-file-validate: {validate.stdout}{validate.stderr}")
    with open(desktop) as entry:
        names = [line.strip()[len("Name="):] for line in entry if line.startswith("Name=")]
    check(names == [name], f"the desktop entry's name {names} is not {name!r}")
    saver = ElementTree.parse(os.path.join(root, "usr/share/xscreensaver/config/vornelix.xml"))
    check(saver.getroot().get("_label") == name,
          f"XScreenSaver's label {saver.getroot().get('_label')!r} is not {name!r}")


def check_deb(build, work):
    result = run(["cpack", "--config", os.path.join(build, "CPackConfig.cmake"), "-G", "DEB",
                  "-B", os.path.join(work, "deb")])
    if not check(result.returncode == 0, f"cpack failed: {result.stdout}{result.stderr}"):
        return
    debs = [f for f in os.listdir(os.path.join(work, "deb")) if f.endswith(".deb")]
    if not check(len(debs) == 1, f"cpack made {debs}"):
        return
    deb = os.path.join(work, "deb", debs[0])
    listing = run(["dpkg-deb", "-c", deb]).stdout.splitlines()
    files = {line.split()[-1].removeprefix("./") for line in listing if not line.startswith("d")}
    check(files == EXPECTED_FILES, f"the package's files differ: missing {EXPECTED_FILES - files}, "
          f"unexpected {files - EXPECTED_FILES}")
    set_id = [line for line in listing if "s" in line.split()[0].lower()]
    check(set_id == [], f"the package has set-ID files: {set_id}")
    control = os.path.join(work, "deb-control")
    run(["dpkg-deb", "--control", deb, control])
    conffiles_path = os.path.join(control, "conffiles")
    conffiles = open(conffiles_path).read().split() if os.path.exists(conffiles_path) else []
    check(conffiles == ["/etc/pam.d/vornelix"], f"the package's conffiles are {conffiles}")
    fields = {}
    for field in ("Package", "Version", "Section", "Maintainer", "Depends", "Description"):
        fields[field] = run(["dpkg-deb", "-f", deb, field]).stdout.strip()
    check(fields["Package"] == "vornelix", f"Package: {fields['Package']}")
    check("-" not in fields["Version"], f"Version {fields['Version']} is not a native one, "
          "whose changelog is changelog.gz")
    check(fields["Section"] != "" and fields["Maintainer"] != "", "no Section or Maintainer")
    check("libsdl2" in fields["Depends"] and "libjpeg" in fields["Depends"],
          f"Depends was not worked out from the libraries: {fields['Depends']}")
    check("libpam-runtime" in fields["Depends"],
          f"Depends lacks libpam-runtime, whose common rules the PAM service includes: "
          f"{fields['Depends']}")
    check("\n" in fields["Description"], "the description has no long text")
    print("package:", debs[0], "depends on", fields["Depends"])


def main():
    build = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="vornelix-install-") as work:
        root = os.path.join(work, "root")
        result = run(["cmake", "--install", build, "--prefix", "/" + PREFIX],
                     env=dict(os.environ, DESTDIR=root))
        if not check(result.returncode == 0, f"cmake --install failed: {result.stderr}"):
            return 1
        elsewhere = os.path.join(work, "elsewhere")
        os.makedirs(elsewhere)
        check_tree(root)
        version = check_program(root, elsewhere)
        check_man_page(root, work)
        check_changelog(root, work, version)
        check_names(root, version)
        check_pam_service_prefixes(build, work)
        if "--deb" in sys.argv[2:]:
            check_deb(build, work)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
