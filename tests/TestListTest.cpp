// The test list reads as words: every parameterised case prints its parameter (a PrintTo beside
// it), so `puppy_tests --gtest_list_tests` and a failure name the case instead of its bytes.
#include <gtest/gtest.h>

#include <string>

namespace pc {
namespace {

TEST(TestList, EveryParameterisedCaseIsPrintedInWords) {
    const ::testing::UnitTest& all = *::testing::UnitTest::GetInstance();
    std::string blobs;
    for (int i = 0; i < all.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *all.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const ::testing::TestInfo& t = *suite.GetTestInfo(j);
            const char* param = t.value_param();
            if (param && std::string(param).find("-byte object <") != std::string::npos)
                blobs += std::string("\n  ") + suite.name() + "." + t.name() + ": " + param;
        }
    }
    EXPECT_TRUE(blobs.empty()) << "parameters printed as bytes (give the case a PrintTo):" << blobs;
}

} // namespace
} // namespace pc
