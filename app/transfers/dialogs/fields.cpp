/*
 * Builds entry controls and ties their behaviour to the application's focus changes.
 * FieldOnEnter() and FieldCheckOnLeave() both listen through onFocusMove(), which passes on a move
 * only between two controls of the topmost dialog. A failed check ends in FieldRefocus(), which
 * raises `Refocusing` so that the move back runs no handler.
 */
#include "app/transfers/dialogs/fields.h"

#include "app/services/forms.h"
#include "platform/code_page.h"
#include "platform/numbers.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QTimer>

#include <utility>

namespace {

/// Otherwise two fields with wrong entries would take the focus from each other for ever.
bool Refocusing = false;

// The dialog is the connection's context object, so the handler goes when the dialog does.
// Controls that a handler holds by reference must live as long as the dialog.
void onFocusMove(Dialog& dialog, std::function<void(QWidget* from, QWidget* to)> handler)
{
    const auto onChange = [&dialog, handler = std::move(handler)](QWidget* from, QWidget* to) {
        if (!Refocusing && DlgTop() == &dialog && from && to && from->window() == &dialog && to->window() == &dialog)
            Guarded("onFocusMove", [&] { handler(from, to); });
    };
    QObject::connect(qApp, &QApplication::focusChanged, &dialog, onChange);
}

}  // namespace

QLineEdit* FieldAddNumberBox(Dialog& dialog, TextId context, TextId hint)
{
    auto* box = dialog.add<QLineEdit>(context, hint);
    box->setMaxLength(4);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance("0000000"));
    // Selecting at once would be undone by the mouse press that brought the focus, since the press
    // also places the cursor.
    FieldOnEnter(dialog, *box, [box](QWidget*) { QTimer::singleShot(0, box, [box] { TxtSelectAll(*box); }); });
    return box;
}

double FieldNumber(const QLineEdit& box)
{
    const std::string text = platform::fromScreen(box.text().trimmed());
    std::string_view rest = text;
    return platform::takeNumber(rest).value_or(0);
}

QComboBox* FieldAddComboBox(Dialog& dialog, TextId context, TextId hint)
{
    auto* box = dialog.add<QComboBox>(context, hint);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    return box;
}

bool FieldShowsEntry(const QComboBox& box)
{
    // Typing leaves the current index where it was, so the index alone does not prove that the
    // entry is shown.
    return box.currentIndex() >= 0 && box.currentText() == box.itemText(box.currentIndex());
}

void FieldOnEnter(Dialog& dialog, QWidget& field, std::function<void(QWidget* previous)> handler)
{
    onFocusMove(dialog, [&field, handler = std::move(handler)](QWidget* from, QWidget* to) {
        if (to == &field)
            handler(from);
    });
}

void FieldCheckOnLeave(Dialog& dialog, QWidget& field, std::function<bool()> check)
{
    onFocusMove(dialog, [&dialog, &field, check = std::move(check)](QWidget* from, QWidget* to) {
        if (from != &field || to == dialog.BtCancel)
            return;
        auto* box = qobject_cast<QCheckBox*>(to);
        // Taken while the focus moves, before the click can toggle the box, so that a failed check
        // can restore it.
        const bool wasTicked = box && box->isChecked();

        // A message must not open in the middle of the mouse press that moves the focus.
        QTimer::singleShot(0, &dialog, [&dialog, &field, check, box, wasTicked] {
            // The check comes last, so it is skipped when another dialog has opened or the focus
            // is already back in the field.
            if (DlgTop() != &dialog || dialog.focusWidget() == &field || Guarded("FieldCheckOnLeave", check))
                return;
            if (box)
                ChkSetValue(*box, wasTicked);
            FieldRefocus(field);
        });
    });
}

void FieldRefocus(QWidget& field)
{
    const QScopedValueRollback refocusing(Refocusing, true);
    field.setFocus();
}
