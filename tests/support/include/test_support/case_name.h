// The name that a case of a table gives its test: the last argument of INSTANTIATE_TEST_SUITE_P
// for a table whose case struct has a `name` field.
//   INSTANTIATE_TEST_SUITE_P(Drivers, DeviceCaps, ::testing::Values(...), test_support::case_name);
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace test_support {

struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return std::string(info.param.name);
    }
};

inline constexpr CaseName case_name{};

}  // namespace test_support
