// The line-picture control `cntyao`: six places, each showing one of four line pictures in a
// style chosen by its host. The diary, the divination and the mutation appendix draw with it.
#pragma once

#include <array>
#include <string>

#include "controls/base.h"

namespace frame {

// Sizes of the control and of one line picture (the artwork is drawn to these).
inline constexpr int kYaoWidth = 96, kYaoHeight = 16, kYaoPitch = 22;
inline constexpr int kCntyaoWidth = kYaoWidth + 14, kCntyaoHeight = 6 * kYaoPitch + 4;

// The picture file of a line value (6..9) in style k (1..4): "oldyin", "yang", "yin", "oldyang".
std::string yao_picture_file(int value, int style);

class cntyao : public controls::xcntstd {
public:
    explicit cntyao(QWidget* parent = nullptr);

    // yao[place-1][value-6]: `yao16` .. `yao69`, hidden at first, style 1.
    std::array<std::array<controls::xpct*, 4>, 6> yao{};
    controls::xpct* member(int place, int value) {
        return yao[static_cast<size_t>(place - 1)][static_cast<size_t>(value - 6)];
    }
    // Xshpstd[0] is `Xshpstd1` over place 6 ... Xshpstd[5] `Xshpstd6` over place 1.
    std::array<controls::xshpstd*, 6> Xshpstd{};
    bool clplacetips = false;

    // Applies the style chosen by `gcyaostylecaller`: "MUTATE" style 2, "DIARY" `gc_dlstyle`.
    void setdefaultlinestyle();
    int style() const { return style_; }

    // Host helpers: hide every picture, or show `value` (6..9) at `place` alone.
    void hide_all();
    void show_line(int place, int value);
    // The value shown at `place`, 0 when none (tests and hosts).
    int shown(int place) const;

    // The tooltip a place shape gives on MouseMove (empty while `clplacetips` is off).
    void Xshpstd_MouseMove(int index);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int style_ = 1;
};

}  // namespace frame
