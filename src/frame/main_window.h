// The program's one main window: forms open over it. During the run it is black with the
// picture "yi_pass3.gif", 795 by 560, centred, without a maximise button and not closable by
// the window manager; it stays hidden until the bookcase shows it.
#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <string>

namespace frame {

class YiMainWindow : public QMainWindow {
    Q_OBJECT
public:
    YiMainWindow();

    // Properties the window system has no notion of, kept so they can be saved and restored.
    int scale_mode = 0;    // 3: pixels
    int border_style = 3;  // 3: sizable
    bool auto_center = false;
    bool closable = true;
    bool help_key = true;
    const std::string& icon_name() const { return icon_name_; }
    void set_icon_name(const std::string& name);  // "" removes the icon

    void set_background(const QColor& colour);
    void set_picture(const std::string& name);  // "" removes it; a missing file shows black
    const std::string& picture_name() const { return picture_name_; }
    void set_max_button(bool on);
    void set_min_button(bool on);
    bool max_button() const;
    bool min_button() const;
    // Centres the window on its screen at its present size.
    void center();
    // Shows the window at `size`, centred (what the bookcase does when it is ready).
    void show_centred(QSize size);

protected:
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void set_hint(Qt::WindowType hint, bool on);
    std::string icon_name_, picture_name_;
    QPixmap picture_;
};

// The main window of the run, created on first use (needs a QApplication).
YiMainWindow& main_window();
// The main window when it has been created, else nullptr.
YiMainWindow* main_window_if_any();

}  // namespace frame
