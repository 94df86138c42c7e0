// Every menu, dialog and kind of window, in every edition.
#include "app/link/dialogs/connect_box.h"
#include "app/link/dialogs/port_dialog.h"
#include "app/printing/printing.h"
#include "app/remote/front_panel.h"
#include "app/screens/meter/recorder.h"
#include "app/screens/screen_transfer.h"
#include "app/screens/setup/memory_pick.h"
#include "app/services/forms.h"
#include "app/services/help.h"
#include "app/shell/about.h"
#include "app/shell/main_frame.h"
#include "app/shell/menus.h"
#include "app/shell/popups.h"
#include "app/shell/splash.h"
#include "app/transfers/dialogs/recording_dialog.h"
#include "app/transfers/dialogs/transfer_mode_dialog.h"
#include "app/transfers/selection_commands.h"
#include "app/windows/form_state.h"
#include "app/windows/selection.h"
#include "app/windows/window_table.h"
#include "platform/help_viewer.h"
#include "tests/app/gallery/inspection.h"
#include "tests/app/gallery/tour.h"
#include "tests/support/sample_windows.h"
#include "texts/frame.h"

#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextBrowser>

#include <set>

namespace {

/// Ticks all that can be ticked, and starts the transfer.
void TakeAll(QWidget& form)
{
    // A disabled box is unticked, not just left as it was, so the form never asks for something it
    // does not offer.
    for (QCheckBox* box : form.findChildren<QCheckBox*>())
        box->setChecked(box->isEnabled());
    // The cast to a reference throws if the form is not a Dialog, which ends the test instead of
    // leaving the transfer unstarted.
    dynamic_cast<Dialog&>(form).BtOk->click();
}

// The tests share one pattern: bring the program into a state, then visit what its commands open.
// Most commands act on the active window or the connected model, so the order of the lines within
// a test matters.
class Gallery : public Tour {
protected:
    /// Visits the selection dialog of `command`, and reads all that it offers.
    void read(const std::string& name, MenuItem command)
    {
        // The overload of visit that takes a MenuItem has no `then`, hence the lambda around the
        // command.
        visit(name, [command] { MnRunCommand(command); }, TakeAll);
    }

    /// The active window with these parts switched on, and its pop-up.
    void visitWindow(const std::string& kind, void (*popup)(int), std::initializer_list<MenuItem> parts = {})
    {
        for (const MenuItem part : parts) {
            // A part that is already on is left alone, so that its command cannot switch it off
            // again.
            if (!MnAction(part).isChecked())
                MnRunCommand(part);
        }
        // The picture shows the whole frame with the window in it, and the inspection covers the
        // visible controls of that frame.
        savePicture("window-" + kind, *MfMain);
        InspectPopups(*MfMain);
        // The index is asked for only when the pop-up opens, so it is that of the window active at
        // that moment.
        visit("popup-" + kind, [popup] { popup(WinActiveGet()); });
    }
};

TEST_P(Gallery, Frame)
{
    savePicture("frame", *MfMain);
    InspectTexts(*MfMain->menuBar());
    InspectPopups(*MfMain);
    // Menus are numbered by place (menu-1, menu-2 and so on) because their titles differ between
    // editions, while the names of the pictures should not.
    int place = 0;
    for (const QAction* title : MfMain->menuBar()->actions())
        visit("menu-" + std::to_string(++place), [title] { title->menu()->exec(QPoint()); });
    visit("popup-frame", MnPopupClient);
    visit("popup-toolbar", MnPopupToolbar);
    visit("popup-status-bar", MnPopupStatusBar);

    visit("about", MnHelpAbout);
    visit("information", InfoShow);
    // The handler has to be set before DlgShow, which brings up the splash. It only takes a
    // picture: the texts are not inspected, as they would be by visit.
    onNextDialog<FmLogo>([](FmLogo& splash) { savePicture("splash", splash); });
    DlgShow<FmLogo>(GetParam().Name);

    // Must come before the two visits below. They wait for a form to appear, and visit throws if
    // none does.
    treatMessagesAsDialogs();
    visit("message", [] { MsgOutOfMemory(); });
    visit("question", [] { MsgAskYesNoCancel(Text::AskCloseServer); });

    HlpShowContext(MfMain, Text::ProgramTitle);
    // The help viewer stays open as a child of the main window after the call returns, so it is
    // looked up there instead of being caught by visit.
    QDialog* viewer = MfMain->findChild<QDialog*>();
    savePicture("help", *viewer);
    InspectTexts(*viewer);
}

TEST_P(Gallery, HelpTopics)
{
    // Marks that should be gone once a topic is rendered: bold, links, a brace before a digit,
    // backslashes, and a table bar or heading sign at the start of a line. The multiline option
    // lets ^ match at each line, not just at the start of the page.
    static const QRegularExpression markdown(R"(\*\*|\]\(|\{\d|^\||^#|\\)", QRegularExpression::MultilineOption);
    const auto help = platform::HelpFile::load(HelpFilePath()).value();
    HlpShowContext(MfMain, Text::ProgramTitle);
    auto* viewer = dynamic_cast<platform::HelpViewer*>(MfMain->findChild<QDialog*>());
    ASSERT_NE(viewer, nullptr);
    auto* page = viewer->findChild<QTextBrowser*>();

    std::set<QString> seen;
    for (const auto& [id, topic] : help.topics()) {
        // Several ids may carry the same title. Only the first of them is shown, so a title yields
        // one picture, named after that id.
        if (!seen.insert(topic.title).second)
            continue;
        viewer->showTopic(id);
        savePicture("help-" + std::to_string(id), *viewer);
        // The plain text is what the reader sees after rendering. It must open with the topic's
        // title, and any mark left in it was not understood as markup.
        const QString shown = page->toPlainText();
        EXPECT_TRUE(shown.startsWith(topic.title)) << id;
        EXPECT_FALSE(shown.contains(markdown)) << id << ": " << shown.toStdString();
    }
    viewer->close();
}

TEST_P(Gallery, Connecting)
{
    attach({});
    visit(
        "connect", [] { MnRunCommand(MnInstrConnect); },
        [](QWidget& form) {
            // The button works on the dialog that is already open, so the same form is inspected a
            // second time under another name. No new dialog appears that visit could catch.
            dynamic_cast<FmCom&>(form).BtAdv->click();
            visitOpen("connect-advanced", form);
        });
    // Shown without a loop of its own, so the test goes on at once and can inspect it with
    // visitOpen. It is hidden again before the connection is made.
    FmConnect search(InstrumentPort, 1200);
    search.show();
    visitOpen("connect-search", search);
    search.hide();

    connectTo();
    // The same command as for "connect" above; with an instrument connected it leads to the form
    // for disconnecting.
    visit("disconnect", MnInstrConnect);
    visit("menu-connected", [] { MnAction(MnInstr).menu()->exec(QPoint()); });
    visit("popup-connected", MnPopupClient);
}

TEST_P(Gallery, Selections)
{
    // Each pair is a model and its firmware. The model is added to the names, as in
    // select-screens-312, or each round would overwrite the pictures of the one before.
    for (const auto& [model, firmware] : {std::pair{"312", 2.0}, {"557", 5.0}, {"557C", 7.04}, {"540-329", 10.0}}) {
        connectTo(model, firmware);
        const std::string suffix = std::string("-") + model;
        visit("select-screens" + suffix, MnInstrDispSc);
        visit("select-waveforms" + suffix, MnInstrDispWv);
        visit("select-setups" + suffix, MnInstrDispSu);
        visit("select-readings" + suffix, MtRecordCmd);
        // Follows from the model just connected. Without this test, visit would throw for a model
        // that shows no replay dialog.
        if (ModelCaps.ReplayAvailable)
            visit("select-replay" + suffix, MnInstrDispReplay);
    }
    // These need no particular model and run once, with the last one of the loop still connected.
    visit("transfers-screens", [] { DlgShow<FmMultTrans>(TransferKind::Screen); });
    visit("transfers-waveforms", [] { DlgShow<FmMultTrans>(TransferKind::Waveform); });
    visit("transfers-readings", MnInstrDispMt);
    visit("transfers-to-files", [] { DlgShow<FmRec>(TransferKind::Waveform); });
}

TEST_P(Gallery, RemoteControl)
{
    connectTo("312", 2.0);
    visit("remote-312", MnInstrControl);
    connectTo("557", 5.0);
    visit("remote-557", MnInstrControl);
    // Both setup dialogs are opened directly, while the 557 from above is still connected.
    visit("recall-setup", [] { DlgShow<FmSuSel>(SetupPickMode::Recall); });
    visit("save-setup", [] { DlgShow<FmSuSel>(SetupPickMode::Save); });

    for (const std::string model : {"557C", "557VEXA", "540-329", "540-317"}) {
        // Has to precede the command, since the model decides which remote control opens: a
        // FrontPanel for these four. The handler is typed accordingly.
        connectTo(model);
        // F1 is a key of the instrument here, so there is no help to inspect.
        onNextDialog<FrontPanel>([&](FrontPanel& panel) {
            savePicture("panel-" + model, panel);
            InspectTexts(panel);
        });
        MnRunCommand(MnInstrControl);
    }
}

TEST_P(Gallery, WaveformsAndSpectra)
{
    connectTo();
    // Reading through the dialog leaves a waveform window active, and the commands that follow
    // work on it.
    read("select-waveforms", MnInstrDispWv);
    visitWindow("waveforms", MnPopupWave, {MnViewCursors, MnViewDatablock});
    visit("waveform-active", MnViewActiveWv);
    visit("waveform-colors", MnOptionsColor);
    visit("waveform-grid", MnViewGrid);
    visit("waveform-scales", MnOptionsScale);
    visit("waveform-titles", MnOptionsTitle);
    visit("waveform-send", MnInstrSendWvs);

    // From here the spectrum is the active window, so the same colour, scale and title commands
    // open its dialogs instead of those of the waveform.
    MnRunCommand(MnToolsSpectrum);
    visitWindow("spectrum", MnPopupSpectrum, {MnViewCursors, MnViewDatablock});
    visit("spectrum-colors", MnOptionsColor);
    visit("spectrum-scales", MnOptionsScale);
    visit("spectrum-titles", MnOptionsTitle);

    // The spectrum is still in front, and copying needs an active waveform.
    WinBringToFront(SampleWaveform());
    visit("waveform-copy-to", MnEditCopyWv);
}

TEST_P(Gallery, Screens)
{
    connectTo("312", 2.0);
    // Reads the screen without a selection dialog, which is why there is nothing to visit here.
    ScCmdReadActual();
    visitWindow("screen-mono", MnPopupScreen);
    visit("screen-colors", MnOptionsColor);
    visit("screen-title", MnOptionsTitle);

    // Changing the model before the second reading gives another kind of screen: the same colour
    // command is pictured as screen-colors for the first and screen-palette for the second.
    connectTo();
    ScCmdReadActual();
    visitWindow("screen", MnPopupScreen);
    visit("screen-palette", MnOptionsColor);
    SampleScreen(3);
    visit("replay-viewer", MnViewReplay);
}

TEST_P(Gallery, Setups)
{
    connectTo();
    // The setup window that this opens is the one that the pop-up, colour and send commands below
    // refer to.
    read("select-setups", MnInstrDispSu);
    visitWindow("setup", MnPopupSetup, {MnViewDatablock});
    visit("setup-colors", MnOptionsColor);
    visit("setup-send", MnInstrSendSu);
}

TEST_P(Gallery, Readings)
{
    connectTo();
    // The simulated instrument must be in meter mode before readings are recorded from it.
    instrument().change([](simulator::State& state) { state.mode = simulator::Mode::Meter; });
    // Presets ten readings for the transfer that TakeAll starts; members not named here take their
    // defaults.
    StoredTransfers[TransferKind::Meter] = {.AcqTimes = 10, .AcqInterval = 5};
    // MtRecordCmd is a function and not a menu item, so `read` cannot take it.
    visit("select-readings", MtRecordCmd, TakeAll);
    visitWindow("readings", MnPopupWave, {MnViewDatablock});
}

TEST_P(Gallery, FilesAndPrinting)
{
    // The name of the edition selects the image, for example splash_ger.svg, which is stored as a
    // bitmap in the test's folder.
    SamplePicture(QImage(QString(":/images/frame/splash_%1.svg").arg(GetParam().Name)), folder / "picture.bmp");
    visitWindow("picture", MnPopupScreen);
    // Adds a spectrum and a described waveform to the picture, so that there are several kinds of
    // window to tile and to choose from below.
    SampleSpectrum();
    Describe(SampleWaveform(), {"Pump motor, phase 1", "Measured at the terminals"});
    MnRunCommand(MnWindowTileVert);
    savePicture("windows-tiled", *MfMain);

    for (const auto& [name, operation] : {std::pair{"print", SelectOperation::Print},
                                          {"save", SelectOperation::Save},
                                          {"add", SelectOperation::AddToPage},
                                          {"target", SelectOperation::TraceTarget}}) {
        visit(std::string("windows-to-") + name, [operation = operation] { WinSelectFrom(WinAll(), operation, 0); });
    }
    visit("print-preview", MnFilePrintPreview);
    visit("page-setup", MnFilePageSetup);
    visit("print-setup", MnFilePrintSetup);
    visit("open", MnFileOpen);
    visit("color", [] { ColPick(0); });
    // Set up ahead of the visit, so that the first dialog of the command is accepted and the visit
    // gets the one after it.
    acceptNextDialog();
    visit("save", MnFileSaveAs);
}

// The name of an edition ends the name of each test, as in Editions/Gallery.Frame/ger. It is also
// the build folder that Tour::SetUp links from, so it must match a folder there.
INSTANTIATE_TEST_SUITE_P(Editions, Gallery,
                         testing::Values(Edition{"enu", "en"}, Edition{"ger", "de"}, Edition{"fra", "fr"}),
                         [](const auto& edition) { return edition.param.Name; });

}  // namespace
