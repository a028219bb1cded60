// The Yi Lin reader and editor `yi_lin1b`: one article of the open resource at a time, its title,
// text and picture in one of five layouts, the See Also, A - Z and History lists with Random,
// Back and Forward, and the editing strip (Edit, Save, Add, Delete, the links and the picture).
// Registered as "yi_lin1b"; the manager runs it in its data session with the resource open
// exclusively as `yilin` and the A-Z cursor `c_yilin` built.
//
// The form lives in three files: this one's .cpp (controls, opening, showing an article and the
// layouts), yi_lin1b_edit.cpp (the editing strip) and yi_lin1b_lists.cpp (the lists and links).
#pragma once

#include <QImage>
#include <QListWidget>
#include <QTabWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/base.h"
#include "controls/forms.h"
#include "controls/kit.h"
#include "library/yilin.h"

namespace library {

// The picture of the shown article, drawn with the fit in force.
class linpicture : public QWidget {
public:
    explicit linpicture(QWidget* parent);
    void set_image(QImage img);
    void set_fit(int fit);
    const QImage& image() const { return image_; }
    int fit() const { return fit_; }
    QRect drawn() const;  // where the picture lies, in the box's own coordinates

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage image_;
    int fit_ = 0;
};

// The article view: the text and the picture, placed by the layout.
class linread : public controls::xcntstd {
public:
    explicit linread(QWidget* parent);
    controls::xedtstd* EdtArticle;
    linpicture* linPicture;
};

// The picture strip: five layout buttons and the three fits.
class linviewer : public controls::xcntstd {
public:
    explicit linviewer(QWidget* parent);
    controls::xcmdstd *cmdLinPic1, *cmdLinPic2, *cmdLinPic3, *cmdLinPic4, *cmdLinPic5;
    controls::xcmdstd *cmdClip, *cmdIso, *cmdStretch;
};

// The editing strip.
class linedit : public controls::xcntstd {
public:
    explicit linedit(QWidget* parent);
    controls::xcmdstd* cmdResBrowse;
    controls::xcmdstd *cmdEdit, *cmdHyper, *cmdUpdate, *cmdLinkRem, *cmdSave, *cmdDelete, *cmdAppGeneral,
        *cmdRemGeneral;
    // Without "Browse Yi_Res" the icon rows close up over its place.
    void place_buttons(bool with_browse);
};

class yi_lin1b : public controls::yiborder {
    Q_OBJECT
public:
    yi_lin1b();

    // ------------------------------------------------ controls
    controls::xlblstd* lblHeader;
    controls::xtxtselect* txtTitle;
    linread* Linread1;
    linviewer* Linviewer1;
    linedit* Linedit;
    QTabWidget* pgfLists;
    QWidget *see, *AZ, *hist;
    QListWidget *lstKey, *lstTitles, *lstHistory;
    controls::xcmdstd *cmdRand, *cmdBack, *cmdforward;
    controls::xcmdstd *Command1, *cmdclose;

    // ------------------------------------------------ the reader's variables
    int gnlinview = 1;
    bool glpictureon = false;
    int gnlinstretch = 0;
    bool glediton = false;
    bool glpictureexists = false;
    int gnhistorytally = 0;

    yilin::History c_history;
    std::vector<std::string> c_keywords;  // the See Also list of the shown article

    // ------------------------------------------------ events
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdHyper_Click();
    void cmdDelete_Click();
    void cmdAppGeneral_Click();
    void cmdRemGeneral_Click();
    void cmdUpdate_Click();
    void cmdLinkRem_Click();
    void cmdResBrowse_Click();
    void Command1_Click();
    void cmdclose_Click();
    void cmdLinPic_Click(int n);  // 1..5
    void fit_Click(int fit);      // 0 clip, 1 isometric, 2 stretch
    void lstKey_Click(int row);
    void lstTitles_Click(int row);
    void lstHistory_Click(int row);
    void cmdRand_Click();
    void cmdBack_Click();
    void cmdforward_Click();
    void pgfLists_Click(int index);

    // The article on view (its record number); none after a link that found nothing.
    std::optional<long long> shown() const { return shown_; }
    // The first page of the tabs: "see" or "AZ".
    QWidget* first_page() const { return pgfLists->widget(0); }
    bool browse_offered() const { return editor_; }
    // True when the picture fills the article area alone.
    bool picture_alone() const;

    // Tests: chooses the picture file for Insert picture (empty: the dialog was cancelled); by
    // default the open-file dialog of the window system.
    static std::function<std::optional<std::string>()>& choose_file();

protected:
    bool Load() override;
    bool Init() override;
    void Refresh() override;
    void Destroy() override;
    void keyPressEvent(QKeyEvent* e) override;  // Escape: as Close, once a Save has failed

private:
    store::WorkArea& yilin();
    bool ask(int id);
    bool ask_then(int id, const std::function<bool()>& act);

    void setup_opening();
    void select_at_random();
    // The steps of showing an article: picture state, editing off, See Also list, refresh.
    void show_article(std::optional<long long> recno);
    void yilin_picture_show();
    void keyword_cursor();
    void update_history(const std::string& title);
    void open_title(const std::string& title, yilin::TitleMatch how);
    void fill_titles();
    void fill_history();
    void place_first(QWidget* page);
    void colour_tabs();
    void apply_layout();
    void set_editing(bool on);
    void rebuild_az();

    std::optional<long long> shown_;
    bool editor_ = false;
    bool strips_closed_ = false;  // the second Close hid the title, the strip and the lists
    bool save_failed_ = false;    // this edit's Save was refused: the user may leave without it
    bool leave_unsaved();
    QImage picture_;
};

}  // namespace library
