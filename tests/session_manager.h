// A desktop session manager of the test's own, which ends the session as a shut-down does. A program started with
// `address()` in SESSION_MANAGER joins it through the toolkit, as it joins the desktop's.
#pragma once

#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

class SessionManager {
public:
    /// Listens, and answers its clients from a thread of its own. Throws when it cannot listen.
    SessionManager();
    ~SessionManager();
    SessionManager(const SessionManager&) = delete;
    SessionManager& operator=(const SessionManager&) = delete;

    /// What a client finds in SESSION_MANAGER.
    QString address() const;

    /// Waits until a client has joined. False when none has within `limit`.
    bool waitForClient(std::chrono::milliseconds limit = std::chrono::seconds(60));

    /// Ends the session of the client that joined last, as a shut-down does that asks nobody: asks the client to save
    /// itself, and once it has answered, tells it to end. Returns as soon as the client has been told; nothing when it
    /// did not answer within `limit`, and otherwise whether its save succeeded, which a client refuses to end by.
    std::optional<bool> endSession(std::chrono::milliseconds limit = std::chrono::seconds(60));

    /// What the thread serves; only the source knows it.
    struct Serving;

private:
    std::unique_ptr<Serving> m_serving;
    std::thread m_thread;
};
