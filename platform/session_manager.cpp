#include "platform/session_manager.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace platform {
namespace {

class ToolkitRequest final : public SessionRequest {
public:
    explicit ToolkitRequest(QSessionManager& manager) : m_manager(manager) {}

    bool allowsInteraction() override { return m_manager.allowsInteraction(); }
    void release() override { m_manager.release(); }
    void cancel() override { m_manager.cancel(); }

private:
    QSessionManager& m_manager;
};

/// The toolkit ends a session by a quit event, on which it closes every window; a window that refuses stops the quit,
/// and the program would stay when the manager wants it gone. This takes the event first. Its end undoes the answers
/// as well.
class SessionEnd final : public QObject {
public:
    explicit SessionEnd(std::function<void()> ending) : m_ending(std::move(ending)) {}

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (receiver != qApp || event->type() != QEvent::Quit)
            return false;
        m_ending();
        return true;
    }

private:
    std::function<void()> m_ending;
};

}  // namespace

void answerSessionRequest(SessionRequest& request, const SessionAnswer& answer)
{
    const bool userMayBeAsked = request.allowsInteraction();
    // The manager hears of a refusal when the save that it asked for is over, as a save that failed. The toolkit tells
    // it also as the program gives the turn to ask back, so the cancel comes first, though no manager is known to need
    // that.
    if (!answer(userMayBeAsked))
        request.cancel();
    if (userMayBeAsked)
        request.release();
}

std::unique_ptr<QObject> followSessionManager(SessionAnswer answer, std::function<void()> ending)
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto end = std::make_unique<SessionEnd>(std::move(ending));
    QObject::connect(application, &QGuiApplication::commitDataRequest, end.get(),
                     [answer = std::move(answer)](QSessionManager& manager) {
                         ToolkitRequest request(manager);
                         answerSessionRequest(request, answer);
                     });
    // The program keeps nothing that a new session could give back to it, and its command line knows no session.
    QObject::connect(application, &QGuiApplication::saveStateRequest, end.get(),
                     [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); });
    application->installEventFilter(end.get());
    return end;
}

}  // namespace platform
