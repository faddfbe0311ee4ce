// The program started for printing on label stock: the built-in products only, no print
// server ("PDF file" only), and settings of the test's own.
#pragma once

#include "../temp_folder.h"
#include "print_fixture.h"

class StockFixture : public PrintFixture {
protected:
    StockFixture() : PrintFixture(false) {
        setenv("XDG_DATA_DIRS", folder.path.c_str(), 1);
        setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
        setenv("CUPS_SERVER", folder.at("no-cups.sock").c_str(), 1);
        start();
    }

    TempFolder folder;
};
