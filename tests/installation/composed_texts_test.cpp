// The texts the installation composes for this program read cleanly: no blank before a comma
// or a full stop, no sentence run into the next, no double blank inside a line. The readings of
// the hexagrams and the messages, which are written elsewhere, are not composed here.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <filesystem>

#include "frame/upgrades.h"
#include "oracle/casting.h"
#include "platform/paths.h"
#include "store/store.h"
#include "support/support.h"

namespace {

namespace fs = std::filesystem;

// The faults of one text, each with a little of its surroundings.
std::vector<std::string> composition_faults(const std::string& text) {
    static const QRegularExpression faults[] = {
        QRegularExpression(" [,.;:](?!\\.)"),        // a blank before punctuation ("Yin ,")
        QRegularExpression("[a-z][.;:][A-Z][a-z]"),  // one sentence run into the next ("lines.Each")
        QRegularExpression("\\S  +\\S"),             // a double blank inside a line
    };
    std::vector<std::string> out;
    const QString t = QString::fromStdString(text);
    for (const auto& re : faults)
        for (auto it = re.globalMatch(t); it.hasNext();) {
            const auto m = it.next();
            out.push_back("\"" + t.mid(std::max<qsizetype>(0, m.capturedStart() - 20), 44).toStdString() + "\"");
        }
    return out;
}

bool written_elsewhere(const std::string& table, const std::string& field) {
    if (table == "messconf" || table.rfind("yi_res", 0) == 0) return true;  // messages, the essays
    if (table != "gua") return false;
    for (const char* p : {"gs", "tuan", "hsuan", "mlx", "ml"})
        if (field.rfind(p, 0) == 0) return true;
    return false;
}

TEST(ComposedTexts, TheInstallationsTextsReadCleanly) {
    zdtest::TempInstallation installation;
    const fs::path root = installation.root();
    platform::Paths::set_root(root);
    frame::alter_tri();
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(root / "data")) {
        if (e.path().extension() != ".db") continue;
        const std::string table = e.path().stem().string();
        auto t = store::Table::open(e.path());
        t->for_each([&](const store::Row& r) {
            for (const auto& [field, value] : r.values) {
                if (value.is_blob() || written_elsewhere(table, field)) continue;
                for (const auto& f : composition_faults(value.text()))
                    found.push_back(table + "." + field + " row " + std::to_string(r.recno) + ": " + f);
            }
        });
    }
    std::string all;
    for (size_t i = 0; i < found.size() && i < 40; ++i) all += "\n  " + found[i];
    EXPECT_TRUE(found.empty()) << found.size() << " faults:" << all;
}

// Every wording of a drawn line's description, for every value and place.
TEST(ComposedTexts, TheLineDescriptionsReadCleanly) {
    for (int value : {6, 7, 8, 9})
        for (int place = 1; place <= 6; ++place)
            for (int wording = 1; wording <= 3; ++wording) {
                const std::string t = oracle::yao_cast_text(value, place, wording);
                EXPECT_TRUE(composition_faults(t).empty()) << value << " " << place << " " << wording << ": " << t;
            }
}

}  // namespace
