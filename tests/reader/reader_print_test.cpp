// The reader's printouts: each printable reading goes through its layout to a PDF whose text
// holds the hexagram's heading and the reading's words.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "builder.h"
#include "gua/gua_text.h"
#include "platform/paths.h"
#include "platform/report.h"
#include "support.h"

namespace fs = std::filesystem;
using namespace reader;

namespace {

std::map<std::string, std::string> record(const std::string& kua) {
    std::map<std::string, std::string> r = {
        {"kua", kua}, {"hexno", "01"}, {"mwdno", "01"}, {"syno1", "64"}, {"hchname", "Qian"},
        {"henname", "The Creative"}, {"structx", "Six unbroken lines."}, {"gs2tuan", "Strength that never tires."},
        {"gs2hsuan", "Heaven moves with strength."}, {"gs2ml7", "Every line moves at once."},
        {"tuan2x", "Judgement remark."}, {"hsuan2x", "Image remark."}, {"mlx27", "All-lines remark."},
        {"gstuan", "yuan heng li zhen"}, {"gshsuan", "tian xing jian"}, {"gsml7", "jian qun long"},
        {"tuanx", "Explained judgement."}, {"hsuanx", "Explained image."}, {"mlx7", "Explained all lines."},
        {"ed1hen", "My Heaven"}, {"ed1txt", "A page of my own."}, {"ed2hen", ""}, {"ed2txt", ""},
        {"ed3hen", ""}, {"ed3txt", ""}, {"icon", "c:\\ze_doza\\bmps\\yglin01.gif"}};
    for (int i = 1; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        r["l" + n] = std::string(1, kua[i - 1]);
        r["gs2ml" + n] = "Translated line " + n + ".";
        r["mlx2" + n] = "Annotation " + n + ".";
        r["gsml" + n] = "literal line " + n;
        r["mlx" + n] = "Exposition " + n + ".";
    }
    return r;
}

}  // namespace

TEST(ReaderPrint, EveryPrintableReadingReachesThePdf) {
    const zdtest::TempFolder dir("zd-reader-print");
    const fs::path root = dir.path();
    fs::create_directories(root / "reports");
    platform::Paths::set_root(root);
    for (const auto& step : installation::steps())
        if (step.name == "reader report layouts") step.run(root, {});

    const auto rec = record("777777");
    const Fields f = [&rec](const std::string& k) { return rec.count(k) ? rec.at(k) : std::string(); };
    struct Case {
        int reading;
        std::string layout;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {1, "gua2c", {"1: Qian, The Creative", "Strength that never tires.", "In the third place", "a nine", "All nines",
                      "Every line moves at once."}},
        {2, "gua6c", {"Notes on the top line", "Annotation 6.", "Notes on all nines", "All-lines remark."}},
        {3, "gua3c", {"yuan heng li zhen", "literal line 6", "jian qun long"}},
        {4, "gua1c", {"The Hexagram Structure", "Six unbroken lines.", "Exposition 5.", "Explained all lines."}},
        {7, "gua7c", {"My Heaven", "A page of my own."}},
    };
    for (const Case& c : cases) {
        const PrintJob job = print_job(f, c.reading, 1);
        ASSERT_EQ(job.layout, c.layout) << c.reading;
        platform::PrintOptions opt;
        opt.pdf_path = root / (c.layout + ".pdf");
        const platform::PrintResult r = platform::print_report(job.layout, rec, job.variables, opt);
        ASSERT_TRUE(r.ok()) << c.layout << ": " << r.error;
        const std::string text = zdtest::pdf_text(*opt.pdf_path, zdtest::PdfLines::AsLaidOut);
        for (const auto& w : c.words) EXPECT_NE(text.find(w), std::string::npos) << c.layout << " lacks " << w << "\n" << text;
    }
    EXPECT_EQ(print_job(f, 5, 1).layout, "");
    EXPECT_EQ(print_job(f, 6, 1).layout, "");
}

TEST(ReaderPrint, AllLinesPartsStayEmptyForOtherHexagrams) {
    const auto rec = record("787878");
    const Fields f = [&rec](const std::string& k) { return rec.count(k) ? rec.at(k) : std::string(); };
    const PrintJob job = print_job(f, 1, 2);
    EXPECT_EQ(job.variables.at("mallhead"), "");
    EXPECT_EQ(job.variables.at("malltext"), "");
    EXPECT_EQ(job.variables.at("ml2val"), "a six");
    EXPECT_EQ(job.variables.at("lcguaheading"), "01: Qian, The Creative");
}
