#include "app/services/language.h"

#include "app/services/project.h"
#include "kw47/lng.h"
#include "platform/graphics.h"
#include "texts/frame.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

#include <optional>
#include <utility>

namespace {

constexpr int GeometryOffset = 10000;

// The library formats with these in place of the arguments. The real ones go in after the markers have been expanded,
// so that a file named "a@1.kwf" keeps its name.
constexpr char FirstArgument[] = "\x01";
constexpr char SecondArgument[] = "\x02";

/// For "@3".
std::string ModelName;

std::optional<std::string> MarkerText(char marker)
{
    switch (marker) {
    case '1':
        return LangStr(Text::ProductName);
    case '2':
        return LangStr(Text::FamilyName);
    case '3':
        return ModelName.empty() ? LangStr(Text::FamilyName) : ModelName;
    default:
        return std::nullopt;
    }
}

/// In pixels; nothing unless the library holds at least `numbers` of the four.
std::optional<QRect> Correction(TextId id, int numbers)
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    if (LngGetCtrlSize(TextNumber(id + GeometryOffset), x, y, width, height) < numbers)
        return std::nullopt;
    return QRect(QPoint(x, y) / TwipsPerPixel, QSize(width, height) / TwipsPerPixel);
}

/// Keeps a control at a fixed distance from wherever its layout puts it.
class Displacement : public QObject {
public:
    Displacement(QWidget& control, QPoint offset) : QObject(&control), m_control(control), m_offset(offset)
    {
        control.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Move && m_control.pos() != m_displaced) {
            m_displaced = m_control.pos() + m_offset;
            m_control.move(*m_displaced);
        }
        return false;
    }

private:
    QWidget& m_control;
    QPoint m_offset;
    std::optional<QPoint> m_displaced;
};

void SetCaption(QWidget& control, const QString& text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(&control))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(&control))
        label->setText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(&control))
        group->setTitle(text);
    else if (auto* box = qobject_cast<QLineEdit*>(&control))
        box->setText(text);
}

}  // namespace

void LangSetModelName(std::string name)
{
    ModelName = std::move(name);
}

std::string LangExpand(std::string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto replacement = text[i] == '@' && i + 1 < text.size() ? MarkerText(text[i + 1]) : std::nullopt;
        if (replacement) {
            result += *replacement;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string LangStrDef(TextId id, std::string_view fallback)
{
    return LangExpand(LngGetStr(TextNumber(id), fallback));
}

std::string LangStr(TextId id)
{
    return LangStrDef(id, {});
}

QString LangText(TextId id, std::initializer_list<platform::ScreenText> arguments)
{
    if (arguments.size() == 0)
        return platform::toScreen(LangStr(id));

    const std::string pattern = arguments.size() == 1
                                    ? LngGetStr1Arg(TextNumber(id), {}, FirstArgument)
                                    : LngGetStr2Arg(TextNumber(id), {}, FirstArgument, SecondArgument);
    QString text;
    for (const QChar character : platform::toScreen(LangExpand(pattern))) {
        if (const std::size_t place = character.unicode() - FirstArgument[0]; place < arguments.size())
            text += std::data(arguments)[place];
        else
            text += character;
    }
    return text;
}

std::string LangStr1Arg(TextId id, std::string_view argument)
{
    return platform::fromScreen(LangText(id, {argument}));
}

std::string LangStr2Arg(TextId id, std::string_view first, std::string_view second)
{
    return platform::fromScreen(LangText(id, {first, second}));
}

void LangCtrl(QWidget& control, TextId id)
{
    if (const QString text = LangText(id); !text.isEmpty())
        SetCaption(control, text);

    // A combo box has the height that its font gives it.
    const bool combo = qobject_cast<QComboBox*>(&control) != nullptr;
    if (const auto correction = Correction(id, combo ? 3 : 4)) {
        const QSize size = control.sizeHint().expandedTo(control.minimumSize());
        control.setMinimumSize(size + QSize(correction->width(), combo ? 0 : correction->height()));
        new Displacement(control, correction->topLeft());
    }
}

void LangForm(QWidget& form, TextId geometryId, TextId captionId)
{
    if (const QString caption = LangText(captionId); !caption.isEmpty())
        form.setWindowTitle(caption);
    if (const auto correction = Correction(geometryId, 4)) {
        const QSize size = form.size() + correction->size();
        if (form.layout() && form.layout()->sizeConstraint() == QLayout::SetFixedSize) {
            form.layout()->setSizeConstraint(QLayout::SetNoConstraint);
            form.setFixedSize(size);
        }
        form.resize(size);
        form.move(form.pos() + correction->topLeft());
    }
}

std::string LangLibLoadError(std::string_view libraryFile)
{
    return "Mervalind library " + std::string(libraryFile) + " can not be loaded.\rRun setup again.\r" +
           PrjProductText() + " aborted.";
}
