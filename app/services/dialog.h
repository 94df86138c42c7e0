// The base class of all dialogs: controls with their text, hint and help context in one line, laid out so that no text
// is cut in any language, and the standard buttons in a column at the right.
//
//     FmGrid::FmGrid() : Dialog(Text::GridCaption)
//     {
//         {
//             const auto group = beginGroup(Text::GridLines, Text::GridLinesHint);
//             const auto row = beginRow();
//             ChGrid[AxisX] = addCheckBox(Text::GridX, Text::GridXHint);
//             ChGrid[AxisY] = addCheckBox(Text::GridY, Text::GridYHint);
//         }
//         onEvent(ChGrid[AxisX], &QCheckBox::clicked, [this] { apply(AxisX); });
//         addButtons(Ok | Cancel | Help);
//     }
#pragma once

#include "app/services/dialog_stack.h"
#include "app/services/guard.h"
#include "kw47/text_id.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <optional>
#include <source_location>
#include <vector>

class Dialog : public QDialog {
public:
    /// `Ok`, `Start` and `Close` all accept the dialog; a dialog has one of them.
    enum Button { Ok = 1, Start = 2, Close = 4, Cancel = 8, Help = 16 };

    enum class CloseBox { Shown, Removed };

    /// `caption` is also the dialog's help context, and the base from which the ids of its standard buttons and of its
    /// help topic are counted.
    explicit Dialog(TextId caption, CloseBox closeBox = CloseBox::Shown);
    ~Dialog() override;

    QPushButton* BtOk = nullptr;  ///< the `Ok` or the `Start` button
    QPushButton* BtClose = nullptr;
    QPushButton* BtCancel = nullptr;
    QPushButton* BtHelp = nullptr;

    TextId id() const { return m_id; }

    // Building. The public ones also serve for groups of controls that several dialogs share.

    /// While it lives, the `add...` functions put their controls into it.
    class [[nodiscard]] Section {
    public:
        Section(Dialog& dialog, QBoxLayout* box, QGroupBox* frame = nullptr);
        ~Section();
        Section(const Section&) = delete;
        Section& operator=(const Section&) = delete;

        QBoxLayout* const layout;
        QGroupBox* const group;  ///< only of `beginGroup`

    private:
        Dialog& m_dialog;
    };

    /// A captioned frame, filled from top to bottom. Its option buttons exclude each other.
    Section beginGroup(TextId caption, TextId hint = {});
    Section beginRow();
    Section beginColumn();
    /// Continues the column of buttons at the right.
    Section beginButtonColumn();

    /// A control with its text, hint and help context (which is the text's id), for a layout of the dialog's own.
    /// Lists, combo boxes and pictures take only the help context from `text`.
    template <typename Control>
    Control* make(TextId text, TextId hint = {})
    {
        auto* control = new Control;
        bind(*control, text, hint);
        return control;
    }

    /// `make`, and append it to the present section.
    template <typename Control>
    Control* add(TextId text, TextId hint = {})
    {
        auto* control = make<Control>(text, hint);
        section().addWidget(control);
        return control;
    }

    QCheckBox* addCheckBox(TextId text, TextId hint) { return add<QCheckBox>(text, hint); }
    QRadioButton* addOption(TextId text, TextId hint) { return add<QRadioButton>(text, hint); }
    QLabel* addLabel(TextId text, TextId hint = {}) { return add<QLabel>(text, hint); }
    QPushButton* addButton(TextId text, TextId hint, std::function<void()> onClick);

    /// The layout that is being filled, for stretches, grids and widgets made elsewhere.
    QBoxLayout& section() { return *m_sections.back(); }

    /// Binds a control that was made elsewhere.
    void bind(QWidget& control, TextId text, TextId hint);

    /// Connects a signal to a handler that runs under the failure guard.
    template <typename Sender, typename Signal>
    void onEvent(Sender* sender, Signal signal, std::function<void()> handler,
                 std::source_location place = std::source_location::current())
    {
        connect(sender, signal, this,
                [handler = std::move(handler), place] { Guarded(place.function_name(), handler); });
    }

protected:
    /// Adds standard buttons to the column. Their texts are the dialog's id plus 1 (`Ok`, `Start`), 2 (`Cancel`),
    /// 3 (`Close`) and 5 (`Help`), or the common ones where the tables have no such row. Enter presses the first.
    void addButtons(int buttons);

    /// One standard button, with a text of another id.
    QPushButton* addStandardButton(Button kind, TextId text);

    /// A dialog is as large as its layout needs, and the user cannot resize it. This gives the least size, in twips.
    void setDesignSize(int width, int height);
    /// Lets the user resize and maximise the dialog, which starts with `size`. Call it when all controls are there.
    void setResizable(QSize size);

    /// Esc presses Cancel, or else Close or OK. This chooses another button, or none.
    void setEscapeButton(QPushButton* button) { m_escapeButton = button; }

    /// The accepting button was pressed. By default the dialog ends as accepted.
    virtual void onAccept();
    /// Cancel was pressed. By default the dialog ends as cancelled.
    virtual void onCancel();
    /// The user closes the window. By default the dialog ends as cancelled, without `onCancel`; with
    /// `CloseBox::Removed` it stays.
    virtual void onCloseBox();
    /// By default opens the topic of the dialog's id plus 7.
    virtual void onHelp();
    /// Runs once from the event loop, when the dialog is on the screen.
    virtual void onShown() {}
    /// Runs when the dialog ends, before it leaves the stack.
    virtual void onUnload() {}

    /// True from `DlgClose` on; loss of focus then means nothing.
    bool closing() const { return m_result.has_value(); }

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend DialogResult DlgShowModal(Dialog& dialog);
    friend void DlgClose(Dialog& dialog, DialogResult result);

    void reject() override;
    Section beginBox(QBoxLayout::Direction direction);
    void fixSize();
    /// Makes it a window of `owner` and gives it its final frame, size and place.
    void prepare(QWidget* owner);

    TextId m_id;
    CloseBox m_closeBox;
    QSize m_designSize;
    bool m_resizable = false;
    QBoxLayout* m_buttonColumn = nullptr;
    std::vector<QBoxLayout*> m_sections;
    std::optional<QPushButton*> m_escapeButton;
    std::optional<DialogResult> m_result;
};
