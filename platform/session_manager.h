// The desktop's session manager: before a logout or shut-down it asks each program whether it may end, and lets it
// ask its user first; then it ends the session. The toolkit speaks its protocol when SESSION_MANAGER names one.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace platform {

/// One request of the session manager, as a program answers it. Stands in for the toolkit's manager, which no test can
/// make.
class SessionRequest {
public:
    virtual ~SessionRequest() = default;
    /// Whether the program may ask its user now. It may let events run while the program waits for its turn.
    virtual bool allowsInteraction() = 0;
    /// Gives the turn to ask back, after the questions.
    virtual void release() = 0;
    /// Stops the logout or shut-down.
    virtual void cancel() = 0;
};

/// Told whether the user may be asked; true when the session may end, false to stop the logout.
using SessionAnswer = std::function<bool(bool userMayBeAsked)>;

/// Answers `request` with `answer`: asks for the turn to ask, cancels where the answer says so, and gives the turn
/// back.
void answerSessionRequest(SessionRequest& request, const SessionAnswer& answer);

/// While what it returns lives, the session manager's requests are answered with `answer`, and the end of the session
/// (or any other request of the desktop to quit) runs `ending`, in place of the toolkit's own end, which would close
/// every window as if the user had asked. The manager is told not to start the program again in a new session.
[[nodiscard]] std::unique_ptr<QObject> followSessionManager(SessionAnswer answer, std::function<void()> ending);

}  // namespace platform
