// The bookcase `yi_base3`: the main form. A full-window bookshelf whose books grow under the
// pointer, name themselves in a status line and open their book when clicked; its creation
// reads the installation settings, its Init plays the opening screens and the sign-in, its
// first display sets up the books, and its exit runs the shut-down.
#pragma once

#include <QFrame>
#include <QPushButton>
#include <QRect>

#include <array>
#include <memory>
#include <string>

#include "controls/forms.h"
#include "frame/shelf.h"
#include "store/store.h"

namespace frame {

class yi_app;
class seq_panels;
class Default;

// The books' pictures, missing-book pictures and status texts.
struct shelf_book {
    const char* member;  // the picture's name on the form
    const char* picture;
    const char* missing;  // nullptr: never replaced
};
const std::array<shelf_book, shelf::book_count>& shelf_books();

// The status line text of a hovered item: the ten books (with their edition dates), then
// 10 the empty shelf and 11 the exit picture.
std::string status_text(int item, const yi_app& app);

// The hover rules of the shelf: twelve flags (ten books, empty shelf, exit picture), the
// books' recorded and current rectangles, and whether the shelf is at rest.
struct shelf_hover {
    std::array<QRect, shelf::book_count> recorded{}, current{};
    std::array<bool, 12> hover{};
    int gntopplus = 3, gnleftplus = 3, gnwidthplus = 6, gnheightplus = 6;
    bool glonbackground = true;

    void store_books_coordinates(const std::array<QRect, shelf::book_count>& places);
    void reset_books();
    // Each returns true when the status line is to be refreshed.
    bool book_enter(int book);
    bool nobook_enter();
    bool exit_enter();
    // The first flag set, or -1.
    int hovered() const;
};

// The exit panel `Yiexit1` of class `yiexit`.
class yiexit : public QFrame {
    Q_OBJECT
public:
    explicit yiexit(QWidget* parent = nullptr);
    controls::xpct *Image1, *Image2;  // behind ("bmps\guarun.gif"), in front ("bmps\yiart1.gif")
};

class yi_base3 : public controls::yifrm1 {
    Q_OBJECT
public:
    yi_base3();
    ~yi_base3() override;

    // The shut-down splash (tests shorten it).
    static double splash_seconds;  // 1.5

    shelf_hover hover;
    std::string last_status;  // the status line's last text

    std::array<controls::xpct*, shelf::book_count> books{};
    controls::xpct *pct_yi, *pct_diary, *pct_bagua, *pct_lexicon, *pct_essays, *pct_forword, *pct_gloss, *pct_about,
        *pct_notes, *pct_yiLin;
    controls::xpct *pctBaGuaMiss, *pctLexMiss, *pctEssMiss, *pctYilinMiss;
    controls::xshpstd *pct_divine, *shpnobook;
    controls::xpct *PCT_ORACLE, *pct_pref, *pct_close;
    yiexit* Yiexit1;
    QPushButton *cmdGuaRun, *cmdYiEdit;
    controls::cntmessage* Cntmessage1;
    controls::cntfuxi* Cntfuxi;
    Default* Default1 = nullptr;  // the preferences panel, made with the members
    std::unique_ptr<seq_panels> panels;

    // Methods of the form.
    void check_fuxi();
    void store_books_coordinates();
    void reset_books();
    void set_books();
    void set_lexicon();
    // The shelf at rest, as the bare background leaves it and as a book opens and returns:
    // panels closed and stopped, both spots shown, no book raised, the status line empty.
    void come_to_rest();
    void quolb_enable();
    void application_shutdown();
    void first_display();
    void Cntmessage1_Refresh();

    // Events.
    void book_MouseMove(int book);
    void book_Click(int book);
    void shpnobook_MouseMove();
    void Yiexit1_MouseMove();
    void Yiexit1_Click();
    void pct_divine_MouseMove();
    void PCT_ORACLE_Click();
    void pct_pref_MouseMove();
    void pct_close_MouseMove();
    void cmdGuaRun_MouseEnter();
    void cmdGuaRun_Click();
    void cmdYiEdit_Click();
    void background_MouseMove();

    bool shut_down() const { return shut_down_; }

protected:
    bool Load() override;
    void Build() override;
    bool Init() override;
    void Activate() override;
    void Refresh() override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void show_notice(const char* text);
    void apply_hover();  // the books to their current rectangles, the tai ji hidden
    bool open_book(int message, const char* form);
    store::WorkArea& yiuser();
    store::WorkArea& fuxi();
    bool shut_down_ = false;
};

}  // namespace frame
