# Installs the PAM service file; run by "cmake --install" (and CPack), so that it follows the
# prefix of that run, not the one the build was configured with. PAM reads its services from
# /etc/pam.d: the prefixes /usr and /usr/local put the file there, any other prefix (~/.local)
# in <prefix>/etc/pam.d, where PAM does not look. A folder given when configuring wins.
# Set by the install rule: vornelix_pam_file, vornelix_pam_dir (empty: by the prefix).
if(vornelix_pam_dir STREQUAL "")
    if(CMAKE_INSTALL_PREFIX MATCHES "^/(usr/?|usr/local/?)?$")
        set(vornelix_pam_dir /etc/pam.d)
    else()
        set(vornelix_pam_dir "${CMAKE_INSTALL_PREFIX}/etc/pam.d")
    endif()
endif()
file(INSTALL DESTINATION "${vornelix_pam_dir}" TYPE FILE
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
    FILES "${vornelix_pam_file}")
