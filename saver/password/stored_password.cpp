/*
 * Fetches the scrambled password into the caller's 21-byte buffer; a missing key gives an empty
 * text.
 */
#include "password/stored_password.h"

#include "settings/settings_store.h"

void ReadStoredPassword(PasswordText& stored)
{
    GetPrivateProfileString(PasswordSection.data(), PasswordKey.data(), "", stored.data(),
                            static_cast<int16_t>(stored.size()), ProfileFile.data());
}
