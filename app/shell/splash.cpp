/*
 * Fills a frameless dialog with the edition's picture and lets a one-shot timer close it as
 * accepted.
 */
#include "app/shell/splash.h"

#include "app/services/forms.h"
#include "texts/frame.h"

namespace {

constexpr QSize PictureSize(464, 300);
constexpr platform::Milliseconds ShowingTime{5000};

}  // namespace

FmLogo::FmLogo(std::string_view edition)
    : Dialog(Text::ProgramTitle, CloseBox::Shown), TmLogo([this] { DlgClose(*this, DialogResult::Accepted); })
{
    setWindowFlag(Qt::FramelessWindowHint);
    layout()->setContentsMargins({});
    layout()->setSpacing(0);

    auto* ImLogo = new QLabel;
    // `edition` ends the picture's name: "ger" gives "frame/splash_ger".
    ImLogo->setPixmap(FrmIcon(std::string("frame/splash_").append(edition)).pixmap(PictureSize));
    section().addWidget(ImLogo);
    TmLogo.startOnce(ShowingTime);
}
