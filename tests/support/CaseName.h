#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// A table case's name as a test name: every character GoogleTest does not take becomes '_'.
template <typename Case> std::string CaseName(const testing::TestParamInfo<Case>& info)
{
    std::string name = info.param.name;
    for (char& character : name)
        if (!std::isalnum(static_cast<unsigned char>(character)))
            character = '_';
    return name;
}
