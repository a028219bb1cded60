// A fresh folder per test for table files.
#pragma once

#include "store/store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core.h"

class StoreTest : public ::testing::Test {
protected:
    std::filesystem::path path(const std::string& name) const { return dir_.path() / name; }

private:
    zdtest::TempFolder dir_{"zd-store"};
};
