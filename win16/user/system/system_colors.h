// The stock brushes of the system colours, made when the window manager starts so that they
// never count against an operation's GDI objects. Not part of the API.
#pragma once

namespace user {

void create_system_color_brushes();
void delete_system_color_brushes();

}  // namespace user
