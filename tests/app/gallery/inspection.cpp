/*
 * Checks the texts and the help of a form by walking its widgets and reporting each flaw as a test
 * failure. InspectTexts compares access keys across the form and then looks at each control by
 * itself. InspectHelp looks up the menu items, runs InspectPopups and, for a Dialog, really opens
 * the help. Child windows and hidden controls are passed over throughout, so a form must be on the
 * screen when it is inspected.
 */
#include "tests/app/gallery/inspection.h"

#include "app/services/dialog.h"
#include "app/services/help.h"
#include "app/services/language.h"
#include "app/shell/menu_bar.h"
#include "platform/help_viewer.h"
#include "tests/support/app_test.h"
#include "texts/frame.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

#include <map>
#include <vector>

namespace {

// The properties in which the program keeps a control's help context and hint.
constexpr char HelpContextProperty[] = "helpContext";
constexpr char HintProperty[] = "statusHint";

/// What's-this shows the topic of a control's context, or else the hint that it has or inherits from its group.
QString HintOf(const QWidget& control)
{
    // Climbs from the control to its window, which is the last one asked. A hint that is set but
    // blank ends the search too, so it hides the hint of the group.
    for (const QWidget* widget = &control; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (const QVariant hint = widget->property(HintProperty); hint.isValid())
            return hint.toString();
    }
    return {};
}

/// Colour swatches are buttons that paint themselves.
bool ShowsPicture(const QAbstractButton& button)
{
    // A class derived without Q_OBJECT reports the meta-object of its base, and that is how the
    // swatches are recognized. QPushButton and the like have their own.
    return !button.icon().isNull() || button.metaObject() == &QAbstractButton::staticMetaObject;
}

/// A style asks more width for a push button than its text needs.
int NeededWidth(const QWidget& control)
{
    // Pixels added to the measured text: one that is 50 wide needs a button of 54. The "&" of an
    // access key is not counted in the width.
    constexpr int Frame = 4;
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() + Frame;
    return control.minimumSizeHint().width();
}

/// The texts of the form in which "&" marks an access key.
std::vector<QString> CaptionsOf(const QWidget& form)
{
    std::vector<QString> captions;
    // These are the items when the form is a menu; the loop over child widgets below finds the
    // controls of a dialog.
    for (const QAction* action : form.actions()) {
        if (action->isVisible() && !action->isSeparator())
            captions.push_back(action->text());
    }
    for (const QWidget* control : form.findChildren<QWidget*>()) {
        // findChildren also descends into dialogs owned by this form, and their access keys do not
        // compete with the ones here.
        if (control->window() != &form || !control->isVisible())
            continue;
        const auto* button = qobject_cast<const QAbstractButton*>(control);
        const auto* label = qobject_cast<const QLabel*>(control);
        const auto* group = qobject_cast<const QGroupBox*>(control);
        // A button with neither text nor accessible name yields an empty caption on purpose:
        // InspectCaptions reports it. Labels count only if they have a buddy, as their key would
        // otherwise have no target.
        if (button && !ShowsPicture(*button))
            captions.push_back(button->text().isEmpty() ? button->accessibleName() : button->text());
        else if (label && label->buddy())
            captions.push_back(label->text());
        else if (group && !group->title().isEmpty())
            captions.push_back(group->title());
    }
    return captions;
}

void InspectCaptions(const QWidget& form)
{
    std::map<QKeySequence, QString> owners;
    for (const QString& caption : CaptionsOf(form)) {
        EXPECT_FALSE(caption.trimmed().isEmpty()) << "A control has no text";
        if (const QKeySequence key = QKeySequence::mnemonic(caption); !key.isEmpty()) {
            // emplace leaves an existing entry untouched and returns it, so for "&Open" and
            // "&Options", both Alt+O, the message can name the two of them.
            const auto [owner, free] = owners.emplace(key, caption);
            EXPECT_TRUE(free) << "One access key: " << owner->second.toStdString() << " | " << caption.toStdString();
        }
    }
}

void InspectControl(const QWidget& control)
{
    // Placeholders that should have been replaced before the text was shown.
    static const QRegularExpression marker("%s|@[1-3]");
    static const QRegularExpression accessKey("&\\w");

    const auto* label = qobject_cast<const QLabel*>(&control);
    // Read as a property because labels and buttons share no class with a text. Other widgets with
    // such a property, like input fields, are ruled out next.
    const QString text = control.property("text").toString();
    if (text.isEmpty() || !(label || qobject_cast<const QAbstractButton*>(&control)))
        return;
    EXPECT_FALSE(text.contains(marker)) << "Not filled in: " << text.toStdString();
    EXPECT_FALSE(label && !label->buddy() && text.contains(accessKey)) << "Leads nowhere: " << text.toStdString();
    // A label that wraps can continue on another line, so its width alone does not tell whether it
    // is cut off.
    if (!label || !label->wordWrap()) {
        EXPECT_GE(control.width(), NeededWidth(control)) << "Cut off: " << text.toStdString();
    }
}

void ExpectTopicOpened(const QWidget& form, const char* way)
{
    // Only direct children are searched, as the viewer belongs to the form whose help was asked
    // for. The assertion leaves just this function, so the caller goes on with its next check.
    auto* viewer = dynamic_cast<platform::HelpViewer*>(form.findChild<QDialog*>({}, Qt::FindDirectChildrenOnly));
    ASSERT_NE(viewer, nullptr) << way << " opens no help";
    EXPECT_NE(viewer->currentTopic(), TextNumber(Text::ProgramTitle)) << way << " finds no topic";
    // Without this, the check of the Help button could find the viewer that F1 had opened.
    delete viewer;
}

}  // namespace

void InspectTexts(const QWidget& form)
{
    InspectCaptions(form);
    for (const QWidget* control : form.findChildren<QWidget*>()) {
        if (control->window() == &form && control->isVisible())
            InspectControl(*control);
    }
}

void InspectPopups(const QWidget& form)
{
    const auto help = platform::HelpFile::load(HelpFilePath());
    int inspected = 0;
    for (const QWidget* control : form.findChildren<QWidget*>()) {
        const QVariant context = control->property(HelpContextProperty);
        if (control->window() != &form || !control->isVisible() || !context.isValid())
            continue;
        ++inspected;
        // Without a topic or a hint, the pop-up shows the text of the context id, which may only repeat the label.
        const QString label = control->property("text").toString().remove('&');
        const QString own = LangText(TextId{context.toInt()}).remove('&');
        // Any one of three is enough: a topic, a hint, or a text that says more than the label.
        // "&Grid" and "Grid" count as equal, since "&" is removed from both.
        EXPECT_TRUE(help.value().find(context.toInt()) || !HintOf(*control).trimmed().isEmpty() ||
                    (!own.trimmed().isEmpty() && own != label))
            << "No pop-up for " << context.toInt() << ": " << label.toStdString();
    }
    // Menus have none; a form without any would rather mean that the program keeps them elsewhere now.
    EXPECT_TRUE(inspected > 0 || qobject_cast<const QMenu*>(&form)) << "No control has a help context";
}

void InspectHelp(QWidget& form)
{
    const auto help = platform::HelpFile::load(HelpFilePath());
    for (const QAction* action : form.actions()) {
        // Items that have no text id, such as separators, have no topic to look for.
        if (const TextId id = MnItemText(*action); id != TextId{}) {
            EXPECT_NE(help.value().find(TextNumber(id)), nullptr) << "No topic: " << action->text().toStdString();
        }
    }
    InspectPopups(form);
    if (auto* dialog = dynamic_cast<Dialog*>(&form)) {
        QTest::keyClick(dialog, Qt::Key_F1);
        ExpectTopicOpened(form, "F1");
        // Not every dialog has a Help button; the pointer is null then.
        if (dialog->BtHelp) {
            dialog->BtHelp->click();
            ExpectTopicOpened(form, "The Help button");
        }
    }
}
