/*
 * Gives each test its own empty folder, made in SetUp and deleted in TearDown, so entries never
 * pass from one test to another.
 */
#pragma once
// A temporary folder holding the registry file the default registry points at.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

class TempRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "component-test-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern is the folder's real name only after this
        // call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "components.ini";
        setenv("QUORBEL_COMPONENT_REGISTRY", file_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("QUORBEL_COMPONENT_REGISTRY");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
    std::filesystem::path file_;
};
