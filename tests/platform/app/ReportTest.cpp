#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "platform/app/TempFolder.h"
#include "platform/app/Report.h"
#include "support/FileSizeLimit.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

RunReport aLongReport() {
    RunReport r;
    r.result = "done";
    for (int i = 0; i < 400; ++i) r.objects.push_back({"Object" + std::to_string(i), 1, {1, 2, 3, 4}});
    return r;
}

// A disk that fills up while the report is written: no truncated report is left, a report
// from before stays whole, no temporary file is left over, and the reason is given.
TEST(ReportTest, AReportThatCannotBeWrittenLeavesNoTruncatedFile) {
    for (bool before : {false, true}) {
        SCOPED_TRACE(before ? "over an earlier report" : "a new report");
        test::TempFolder dir;
        const std::string file = dir.file("r.json");
        if (before) std::ofstream(file) << "{\"result\": \"done\"}\n";
        std::string error;
        test::FileSizeLimit::set(4096);
        const bool ok = writeReport(aLongReport(), file, error);
        test::FileSizeLimit::lift();
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find("cannot write the report to " + file + ": File too large"), std::string::npos) << error;
        EXPECT_EQ(dir.entries(), before ? std::vector<std::string>{"r.json"} : std::vector<std::string>{});
        if (before) EXPECT_EQ(test::readText(file), "{\"result\": \"done\"}\n");
        // With room again the whole report is written.
        ASSERT_TRUE(writeReport(aLongReport(), file, error)) << error;
        EXPECT_EQ(nlohmann::json::parse(test::readText(file))["objects"].size(), 400u);
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"r.json"});
    }
}

} // namespace
} // namespace pc
