// The reader preferences `guapref1`: the user's default reading (one of nine), the sequence of
// the hexagrams (one of three) and the rulers switch, each written into the user's `yiuser`
// row the moment it is chosen; closing copies the stored preferences into the shared
// variables. With the two choice panels `guaprefseq` and `guaprefread` and the explanation
// label `lblstdc`. Registered as "guapref1"; it works in the contents menu's data session.
#pragma once

#include <QButtonGroup>
#include <QRadioButton>
#include <array>
#include <string>

#include "controls/book.h"
#include "controls/forms.h"
#include "store/store.h"

namespace reader {

// The caption of the reading line (1..9) and of the sequence line (1..3); empty outside.
std::string reading_line_caption(int gua_ed);
std::string sequence_line_caption(int guaseq);

// Explanatory text: word-wrapped and enabled.
class lblstdc : public controls::xlblstd {
public:
    explicit lblstdc(QWidget* parent = nullptr);
};

class guapref1;

// A choice panel: a title, an option group and explanations; hidden until activated.
class guapref_panel : public controls::xcntstd {
public:
    guapref_panel(guapref1& host, const char* title, const std::vector<std::string>& options,
                  const std::vector<const char*>& explanations, int option_height);
    void activate();
    void deactivate();
    QButtonGroup* group;
    std::vector<QRadioButton*> options;
    void set_choice(int value);  // checks the option (1-based) and renews the colours
    int choice() const;
    void renew_colours();

protected:
    guapref1& host_;
};

class guaprefseq : public guapref_panel {
public:
    explicit guaprefseq(guapref1& host);
    QButtonGroup*& optgrp_sequence = group;
    void option_Click(int value);
};

class guaprefread : public guapref_panel {
public:
    explicit guaprefread(guapref1& host);
    QButtonGroup*& Optgrp_guaed = group;
    void option_Click(int value);
};

class guapref1 : public controls::yiguaop {
    Q_OBJECT
public:
    guapref1();

    controls::xlblcontents* lblHeading;
    lblstdc *lblExplain1, *lblExplain2;
    controls::xlblmenu *lblReading, *lblSequence;
    controls::xchkstd* chkRuler;
    controls::xcmdstd* cmdcancel;
    controls::cmdcontents* Cmdcontents;
    guaprefread* Guaprefread1;
    guaprefseq* Guaprefseq1;

    void default_read();
    void default_mems_store();

    void lblReading_Click();
    void lblSequence_Click();
    void cmdcancel_Click();
    void chkRuler_InteractiveChange();
    void Cmdcontents_Click();

    // The signed-in user's record (current in `yiuser`), and a write into it.
    store::WorkArea& yiuser();
    void write_user(const std::string& field, const store::Value& value);
    int stored(const std::string& field);

protected:
    bool Load() override;
    bool Init() override;
    void Refresh() override;

private:
    store::WorkArea* yiuser_ = nullptr;
};

}  // namespace reader
