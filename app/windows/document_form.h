// The base class of the four document forms: a child window of the main frame with the graph at the top and the
// description under it. It passes the events that all kinds share to the window layer, and the others to its virtual
// functions, which run under the failure guard.
#pragma once

#include "app/services/picture_box.h"
#include "kw47/text_id.h"
#include "kw47/window_record.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyleOptionTitleBar>

#include <array>
#include <string>
#include <string_view>

class LineBox;

class DocumentForm : public QMdiSubWindow {
public:
    /// A derived constructor adds its controls as children of `PbGraph`. It must not call `WinBindForm`; `onLoad` may.
    explicit DocumentForm(int window);
    ~DocumentForm() override;

    QWidget* const Client;  ///< the inner area
    PictureBox* const PbGraph;
    QWidget* const LnDescr;  ///< separates graph and description
    std::array<LineBox*, MaxDescrLines> TbDescr{};

    /// The description's font; see `FrmFontUp` and `FrmFontDown`. `DescrLayout` gives it to the lines.
    FontSpec Font{"Courier New", 6};

    /// The window's number; 0 once it has been released. The form itself lives on until its events have returned.
    int number() const { return m_number; }

    /// The size of the inner area, also before the toolkit has delivered a resize event.
    int clientWidth() const;
    int clientHeight() const;
    /// Each at least 1. Does nothing unless the form is in its normal state.
    void setClientSize(int width, int height);
    /// The narrowest inner area that leaves room for the buttons of the title bar. No window is made narrower.
    int leastClientWidth() const;

    /// The outer rectangle in the normal state, also while minimised or maximised.
    QRect normalRect() const;
    void setNormalRect(const QRect& rect);

    /// The window's title, as it was given.
    const std::string& caption() const { return m_caption; }
    void setCaption(const std::string& caption);
    /// By the name that `FrmIcon` knows.
    void setIcon(std::string_view name);

    /// Greys the close box, in the title bar or, while the window is maximised, in the main menu bar.
    void enableClose(bool enable);
    bool closeEnabled() const;

    /// Makes this the active document window, also while the main frame is not the desktop's active window.
    void activate();

    /// The help context of the form and its graph, and that of the description lines.
    void setHelpIds(TextId form, TextId description);

    /// The picture at its own size. A screen form returns its `PbDefGraph`.
    virtual platform::DeviceContext& fullSizePicture() { return PbGraph->dc(); }

    /// The placement is being applied. A screen form sizes `PbDefGraph`, and a setup form `PbGraph`.
    virtual void applyDefaultGraphSize(int /*width*/, int /*height*/) {}

protected:
    /// The form is registered and active. Its placement is applied next, and then it is shown.
    virtual void onLoad() {}
    /// After `WinOnActivate`.
    virtual void onActivate() {}
    /// Before `WinOnDeactivate`.
    virtual void onDeactivate() {}
    /// The window has been released.
    virtual void onUnload() {}

    /// A key is released anywhere in the form. An override ends by calling this one, which serves Esc and Ctrl+C.
    /// No handler of a release sees those of auto-repeat.
    virtual void onKeyUp(const QKeyEvent& event);
    /// By default steps through the positions or moves a cursor (`WinOnGraphKeyDown`).
    virtual void onGraphKeyDown(const QKeyEvent& event);
    /// After `onKeyUp`.
    virtual void onGraphKeyUp(const QKeyEvent& /*event*/) {}

    // Positions are pixels of `PbGraph`. The second press of a double click comes only as `onGraphDoubleClick`.
    virtual void onGraphMouseDown(const QMouseEvent& /*event*/) {}
    /// By default clears the status bar and resets the pointer (`MouseReset`).
    virtual void onGraphMouseMove(const QMouseEvent& event);
    virtual void onGraphMouseUp(const QMouseEvent& /*event*/) {}
    virtual void onGraphDoubleClick(const QMouseEvent& /*event*/) {}

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    /// Greys the close box while closing is unavailable. The toolkit has no disabled state for it.
    void paintEvent(QPaintEvent* event) override;

private:
    friend DocumentForm& WinBindForm(int window);
    friend void WinUnloadForm(int window);

    void load();
    void unload();

    void trimSystemMenu();
    /// As the sub-window lays out its title bar.
    QStyleOptionTitleBar titleBar() const;
    /// Empty where the window has none.
    QRect closeBox(const QStyleOptionTitleBar& bar) const;
    void stateChangeEvent(QWindowStateChangeEvent& event);
    bool graphEvent(QEvent& event);
    void becomeActive();
    void noteSize();
    bool isNormal() const { return !isMinimized() && !isMaximized(); }

    template <typename Handler>
    void handle(std::string_view name, Handler&& handler);

    int m_number;
    std::string m_caption;
    std::string m_iconName;
    QAction* m_closeAction = nullptr;
    QSize m_notedSize;                 ///< of the inner area at the last `WinOnResize`
    QRect m_normalRect;                ///< while minimised or maximised
    bool m_normalRectChanged = false;  ///< since it left the normal state
    int m_runningHandlers = 0;
};

template <typename Form>
DocumentForm* MakeDocumentForm(int window)
{
    return new Form(window);
}

/// Opens the pop-up menu of a document window at the mouse pointer, and returns when the chosen command has run, so
/// that the window may be gone by then. Each kind's form calls it on a right click in the window (the screen and setup
/// forms, the waveform and spectrum graphs); the menus and their commands are the shell's, which registers this at
/// start-up.
inline void (*DocPopupHook)(int window) = nullptr;

/// Serves a key release that the document form leaves (Esc stops, Ctrl+C copies). Both are commands of the main
/// window, so the shell registers this at start-up.
inline void (*DocKeyUpHook)(const QKeyEvent& event) = nullptr;

/// The form of a window in use. At the first call it is made, loaded, placed and shown.
/// Throws `std::out_of_range` for a number that is not in use.
DocumentForm& WinBindForm(int window);

/// Null when the window has no form.
DocumentForm* WinForm(int window);

/// Removes the form of a window that has been released, and activates the next one.
void WinUnloadForm(int window);

/// Fits the description's font to the inner width, and gives the graph all of the inner area that the description
/// leaves.
void FrmPlaceGraph(DocumentForm& form);

/// For a plain widget that fills its own background.
void FrmSetBackColor(QWidget& widget, Color color);
