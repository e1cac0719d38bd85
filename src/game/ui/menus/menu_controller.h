#pragma once

/// The stack of open menus.
// TODO(ui): everything.
class MenuController {
public:
    static int OpenedMenuCount() { return 0; }
};
