// Every resource of the module, found by type and by number or name as an .RC file would list
// them: the string table, the dialog templates, the loading bitmap and the icon; and the
// module's name and description, as its module definition gives them.
#include <win16/module.h>

#include <algorithm>
#include <array>

#include "resources/art.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace {

const RESOURCEENTRY OWN_ENTRIES[] = {
    {RT_DIALOG, MAKEINTRESOURCE(CHANGE_PASSWORD_DIALOG), &ChangePasswordTemplate, 0},
    {RT_DIALOG, MAKEINTRESOURCE(ENTER_PASSWORD_DIALOG), &EnterPasswordTemplate, 0},
    {RT_DIALOG, MAKEINTRESOURCE(INVALID_PASSWORD_DIALOG), &InvalidPasswordTemplate, 0},
    {RT_DIALOG, MAKEINTRESOURCE(CONFIGURE_DIALOG), &ConfigureTemplate, 0},
    {RT_DIALOG, FALSE_CONFIGURE_TEMPLATE, &FalseConfigureTemplate, 0},
    {RT_DIALOG, ABOUT_BOX_TEMPLATE, &AboutTemplate, 0},
    {RT_DIALOG, SELECT_DIRECTORY_TEMPLATE, &SelectDirectoryTemplate, 0},
    {RT_BITMAP, LOADING_BITMAP_NAME, LOADING_BITMAP, LOADING_BITMAP_SIZE},
    {RT_ICON, MAKEINTRESOURCE(SAVER_ICON_ID), &SAVER_ICON, 0},
};

using EntryList = std::array<RESOURCEENTRY, STRING_TABLE_SIZE + std::size(OWN_ENTRIES)>;

EntryList AllEntries()
{
    EntryList all{};
    const auto end = std::copy(STRING_TABLE.begin(), STRING_TABLE.end(), all.begin());
    std::copy(std::begin(OWN_ENTRIES), std::end(OWN_ENTRIES), end);
    return all;
}

const EntryList ENTRIES = AllEntries();

}  // namespace

const MODULERESOURCES ModuleResources = {
    "VORNELIX", ENTRIES.data(), static_cast<UINT>(ENTRIES.size()), "SCRNSAVE :Brevanto Calendar"};
