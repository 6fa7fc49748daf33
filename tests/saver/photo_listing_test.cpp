// Filling the catalogue from the image directory through a dialog's sorted list box, and the
// photo labels of the configuration dialog.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "config/photo_labels.h"
#include "host/saver_globals.h"
#include "resources/resource_ids.h"
#include "saver_fixture.h"
#include "settings/photo_catalog.h"
#include "settings/settings_store.h"

namespace {

// Fills the photo catalogue from real files and compares it with the names expected. The tests
// create files below the platform's windows directory, point SaverSettings.imageDir at a folder
// and run ListPhotos or FillPhotoList inside a modal dialog, whose list box both of them use. The
// work travels through the global InDialog: WithDialog sets it just before DialogBox, and
// RunInDialog calls it on WM_INITDIALOG. Names are read from PhotoCatalog afterwards, but whatever
// is in the list box has to be copied out before the dialog ends.
std::function<void(HWND)> InDialog;
BOOL CALLBACK RunInDialog(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG) {
        // EndDialog during WM_INITDIALOG makes DialogBox return without showing the dialog, so the
        // tests need no input to get past it.
        InDialog(dialog);
        EndDialog(dialog, 0);
    }
    return FALSE;
}

class PhotoListing : public SaverFixture {
protected:
    void SetUp() override
    {
        m_folder = m_platform.windows_directory() + "/photos";
        mkdir(m_folder.c_str(), 0755);
        lstrcpy(SaverSettings.imageDir.data(), m_folder.c_str());
    }

    void Touch(const std::string& name) { std::ofstream(m_folder + "/" + name) << "x"; }

    // Runs work inside the hidden catalogue dialog, which owns a sorted list box 2017.
    void WithDialog(std::function<void(HWND)> work)
    {
        InDialog = std::move(work);
        DialogBox(AppInstance, FALSE_CONFIGURE_TEMPLATE, 0, RunInDialog);
    }

    std::vector<std::string> Catalog() const
    {
        std::vector<std::string> names;
        // The first empty slot ends the list. A full catalogue has no empty slot, so the slot
        // count has to stop the loop as well.
        for (int i = 0; i < PHOTO_SLOTS && PhotoCatalog[i][0] != '\0'; ++i) {
            names.emplace_back(PhotoCatalog[i].data());
        }
        return names;
    }

    static std::vector<std::string> ListBoxTexts(HWND dialog)
    {
        std::vector<std::string> texts;
        const LRESULT count = SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // LB_GETTEXT is given no buffer size, so the buffer must be longer than the longest
            // entry and its terminator.
            std::array<char, 300> text{};
            SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_GETTEXT, static_cast<WPARAM>(i),
                               PtrToLParam(text.data()));
            texts.emplace_back(text.data());
        }
        return texts;
    }

    std::string m_folder;
};

TEST_F(PhotoListing, TakesThePhotosInSortedOrderAndLeavesTheListBoxEmpty)
{
    // The extension counts in any letter case, but "BR2604.IMJ.bak" goes on after it and is
    // skipped, as is the folder FOLDER.IMJ. The order ignores case too: sorted by bytes,
    // "br2601.imj" would come last.
    for (const char* name :
         {"BR2603.IMJ", "br2601.imj", "Photo.Imj", "BR2602.IMJ", "notes.txt", "BR2604.IMJ.bak"}) {
        Touch(name);
    }
    mkdir((m_folder + "/FOLDER.IMJ").c_str(), 0755);
    // Starts at a value that the check for zero refuses, so the test cannot pass without the work
    // having run.
    LRESULT leftInListBox = -1;
    WithDialog([&](HWND dialog) {
        ListPhotos(dialog);
        leftInListBox = SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_GETCOUNT, 0, 0);
    });
    EXPECT_EQ(Catalog(),
              (std::vector<std::string>{"br2601.imj", "BR2602.IMJ", "BR2603.IMJ", "Photo.Imj"}));
    EXPECT_EQ(leftInListBox, 0);
}

TEST_F(PhotoListing, TakesLongNamesWhole)
{
    const std::string name = std::string(240, 'n') + ".IMJ";
    Touch(name);
    WithDialog(ListPhotos);
    EXPECT_EQ(Catalog(), std::vector<std::string>{name});
}

TEST_F(PhotoListing, TakesAtMostAThousandNames)
{
    // Runs up to and including PHOTO_SLOTS to make one file too many: P0000 to P1000 are 1001
    // names for 1000 slots.
    for (int i = 0; i <= PHOTO_SLOTS; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "P%04d.IMJ", i);
        Touch(name);
    }
    WithDialog(ListPhotos);
    const std::vector<std::string> names = Catalog();
    ASSERT_EQ(names.size(), static_cast<size_t>(PHOTO_SLOTS));
    EXPECT_EQ(names.front(), "P0000.IMJ");
    // The one that sorts last is left out.
    EXPECT_EQ(names.back(), "P0999.IMJ");
}

TEST_F(PhotoListing, ARefillReplacesTheWholeList)
{
    // The first list is longer than the second, so names left behind in the slots after Z.IMJ
    // would show up in Catalog.
    for (int i = 0; i < 10; ++i) {
        Touch("A" + std::to_string(i) + ".IMJ");
    }
    WithDialog(ListPhotos);
    ASSERT_EQ(Catalog().size(), 10u);
    const std::string other = m_platform.windows_directory() + "/three";
    mkdir(other.c_str(), 0755);
    for (const char* name : {"X.IMJ", "Y.IMJ", "Z.IMJ"}) {
        std::ofstream(other + "/" + name) << "x";
    }
    lstrcpy(SaverSettings.imageDir.data(), other.c_str());
    WithDialog(ListPhotos);
    EXPECT_EQ(Catalog(), (std::vector<std::string>{"X.IMJ", "Y.IMJ", "Z.IMJ"}));
}

TEST_F(PhotoListing, AFolderThatCannotBeListedGivesAnEmptyCatalogue)
{
    // The first listing leaves one name in the catalogue. FillPhotoList then has a label to put in
    // the list box before the failing listing, and the empty result shows that the old name is
    // gone too.
    Touch("A.IMJ");
    WithDialog(ListPhotos);
    ASSERT_EQ(Catalog().size(), 1u);
    lstrcpy(SaverSettings.imageDir.data(), (m_folder + "/missing").c_str());
    // Labels that the list box held before are never taken as names.
    WithDialog([](HWND dialog) {
        FillPhotoList(dialog);
        ListPhotos(dialog);
    });
    EXPECT_TRUE(Catalog().empty());
}

// A folder written by hand relative to where the program started stays that folder, whichever
// directory a listing or a browse has made current since.
TEST_F(PhotoListing, ARelativeFolderIsTakenFromTheStartDirectory)
{
    Touch("A.IMJ");
    // Links are resolved so that the text equals the path the system reports once this directory
    // is current.
    const std::string start = std::filesystem::canonical(m_platform.windows_directory()).string();
    ASSERT_EQ(chdir(start.c_str()), 0);
    lstrcpy(SaverSettings.imageDir.data(), "photos");
    WithDialog(ListPhotos);
    EXPECT_EQ(Catalog(), std::vector<std::string>{"A.IMJ"});
    // The listing also writes the full path back to the setting, joined with a backslash.
    EXPECT_EQ(std::string(SaverSettings.imageDir.data()), start + "\\photos");

    // From here a lookup in the current directory would go to "/photos", so finding A.IMJ again
    // shows that the earlier start directory was used. The setting has to be written again because
    // the first listing made it a full path.
    ASSERT_EQ(chdir("/"), 0);
    lstrcpy(SaverSettings.imageDir.data(), "photos");
    WithDialog(ListPhotos);
    EXPECT_EQ(Catalog(), std::vector<std::string>{"A.IMJ"});
}

TEST_F(PhotoListing, ARelativeFolderTooLongWhenMadeWholeIsNeverCut)
{
    Touch("A.IMJ");
    ASSERT_EQ(chdir(m_platform.windows_directory().c_str()), 0);
    // "photos/./././..." names the photo folder, but with the start directory before it the
    // path no longer fits: cut, it would name another place.
    std::string relative = "photos";
    // Each turn adds two characters, and the loop ends with a length of IMAGE_DIR_SIZE - 2 or - 1.
    // The relative path and its terminator therefore still fit, and only the start directory makes
    // it too long.
    while (relative.size() + 2 < static_cast<size_t>(IMAGE_DIR_SIZE)) {
        relative += "/.";
    }
    lstrcpy(SaverSettings.imageDir.data(), relative.c_str());
    WithDialog(ListPhotos);
    EXPECT_TRUE(Catalog().empty());
    EXPECT_EQ(SaverSettings.imageDir[0], '\0');
    EXPECT_TRUE(SaverSettings.imageDirTooLong);
}

TEST_F(PhotoListing, LabelsShowFourCharactersAfterTheFirstTwo)
{
    // The characters at positions 2 to 5 are taken without regard to the extension, so "ABZ.IMJ"
    // gives "Z.IM".
    for (const char* name : {"AB9301.IMJ", "AB9302.IMJ", "ABCDEFGH.IMJ", "ABZ.IMJ"}) {
        Touch(name);
    }
    std::vector<std::string> labels;
    LRESULT selected = -2;
    SaverSettings.photoIndex = 1;
    WithDialog([&](HWND dialog) {
        // The listing has to come first: it fills the catalogue the labels are made from and
        // leaves the list box empty for them.
        ListPhotos(dialog);
        FillPhotoList(dialog);
        labels = ListBoxTexts(dialog);
        selected = SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_GETCURSEL, 0, 0);
    });
    EXPECT_EQ(labels, (std::vector<std::string>{"Photo - 9301", "Photo - 9302", "Photo - CDEF",
                                                "Photo - Z.IM"}));
    EXPECT_EQ(selected, 1);
}

TEST_F(PhotoListing, AnIndexPastTheEndSelectsNoLabel)
{
    Touch("AB9301.IMJ");
    SaverSettings.photoIndex = 5;
    // LB_ERR is -1, so the start value must be something else for the check to show that the list
    // box was asked.
    LRESULT selected = -2;
    WithDialog([&](HWND dialog) {
        ListPhotos(dialog);
        FillPhotoList(dialog);
        selected = SendDlgItemMessage(dialog, PHOTO_LIST_BOX, LB_GETCURSEL, 0, 0);
    });
    EXPECT_EQ(selected, LB_ERR);
}

}  // namespace
