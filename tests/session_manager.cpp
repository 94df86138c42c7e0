/*
 * Runs the manager's side of the X session protocol on one thread, which polls a wake pipe, the
 * local listening socket and the connected clients. The library turns incoming messages into the
 * callbacks installed by newClient, which therefore run on that thread too. A test's call sets a
 * flag under the mutex, writes to the pipe and waits on the condition variable until a callback
 * records the result. An end goes from endSession through askToSaveIfDue to the client, and back
 * through saveYourselfDone, which sends the order to end. The flags of an end are not reset, so
 * one object ends one session.
 */
#include "tests/session_manager.h"

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace {

/// Every client of the local socket is let in: only the processes that the test starts know its name. The library
/// listens on the network as well, but nothing is accepted there.
Bool acceptAnyHost(char* /*hostName*/)
{
    return True;
}

/// A client that goes away is a normal end here: the program ends without saying goodbye to its manager. The library's
/// own handlers would end the test's process.
void ignoreIoError(IceConn /*connection*/) {}
void ignoreIceError(IceConn, Bool, int, unsigned long, int, int, IcePointer) {}
void ignoreSmsError(SmsConn, Bool, int, unsigned long, int, int, SmPointer) {}

}  // namespace

/// Everything that the thread serves. The library is used from that thread alone; the mutex guards what the test's
/// thread reads and asks.
struct SessionManager::Serving {
    // One accepted connection. The session stays null until the client has opened the session
    // protocol and newClient has filled it in, so a connection can be dropped before it has one.
    struct Client {
        IceConn ice;
        SmsConn session = nullptr;
    };

    int listenCount = 0;
    IceListenObj* listeners = nullptr;
    // Points at one of the listeners and is released with them.
    IceListenObj local = nullptr;
    // Written before the thread starts and left alone afterwards, which is why it is read without
    // the mutex.
    QString address;
    int wake[2] = {-1, -1};
    // Belongs to the thread, which reads and changes it without the mutex.
    std::vector<Client> clients;

    std::mutex mutex;
    std::condition_variable changed;
    SmsConn last = nullptr;  ///< the client that registered last
    bool stopping = false;
    bool endAsked = false;
    bool saveSent = false;
    std::optional<bool> saved;  ///< set when the client has been told to end

    // Ends the thread's poll, which has no timeout. The write end does not block: if the pipe is
    // full, the write fails, but the bytes already in it wake the thread just as well.
    void notify()
    {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(wake[1], &byte, 1);
    }

    // Forgets a client and closes its connection; one that is already gone is ignored. The session
    // is cleaned up before the connection beneath it is closed, and `last` is cleared first so
    // that no later save is sent to a freed session.
    void drop(IceConn ice)
    {
        const auto found = std::ranges::find(clients, ice, &Client::ice);
        if (found == clients.end())
            return;
        if (found->session) {
            const std::lock_guard lock(mutex);
            if (last == found->session)
                last = nullptr;
            SmsCleanUp(found->session);
        }
        clients.erase(found);
        // Closes at once instead of negotiating the shutdown with a client that may no longer
        // answer.
        IceSetShutdownNegotiation(ice, False);
        IceCloseConnection(ice);
    }

    // Sends the save request once, when both an end has been asked for and a client has
    // registered, in whichever order these happen. The thread calls it before each poll, so a
    // client that registers after endSession began is still asked.
    void askToSaveIfDue()
    {
        std::unique_lock lock(mutex);
        if (!endAsked || saveSent || !last)
            return;
        saveSent = true;
        const SmsConn client = last;
        lock.unlock();
        // Local state, a shutdown, no interaction with the user, and not a hurried save. The flush
        // is needed because the library buffers messages and the thread is about to sleep in poll.
        SmsSaveYourself(client, SmSaveLocal, True, SmInteractStyleNone, False);
        IceFlush(SmsGetIceConnection(client));
    }

    void run();
};

namespace {

SessionManager::Serving& ServingOf(SmPointer data)
{
    return *static_cast<SessionManager::Serving*>(data);
}

// Completes the client's registration with a new ID, whatever previous one it names. Only after
// the reply does the client become `last`, which wakes waitForClient and makes it the one that an
// end addresses.
Status registerClient(SmsConn client, SmPointer data, char* previousId)
{
    std::free(previousId);
    char* id = SmsGenerateClientID(client);
    const Status replied = SmsRegisterClientReply(client, id ? id : const_cast<char*>("1test"));
    std::free(id);
    auto& serving = ServingOf(data);
    const std::lock_guard lock(serving.mutex);
    serving.last = client;
    serving.changed.notify_all();
    return replied;
}

// Permission is given at once, since no other client is made to wait its turn; the second save
// phase below is granted in the same way.
void interactRequest(SmsConn client, SmPointer /*data*/, int /*dialogType*/)
{
    SmsInteract(client);
}

void interactDone(SmsConn, SmPointer, Bool) {}
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void saveYourselfPhase2Request(SmsConn client, SmPointer /*data*/)
{
    SmsSaveYourselfPhase2(client);
}

/// The client has saved itself. If the save was the end's, it is told to end at once, as a shut-down does.
void saveYourselfDone(SmsConn client, SmPointer data, Bool success)
{
    auto& serving = ServingOf(data);
    std::unique_lock lock(serving.mutex);
    // Ignores a save that no end asked for, a repeated answer and an answer from a client other
    // than the last one.
    if (!serving.saveSent || serving.saved || client != serving.last)
        return;
    lock.unlock();
    SmsDie(client);
    IceFlush(SmsGetIceConnection(client));
    // The result is published after the order to end has been flushed, so that endSession cannot
    // return before the client has been told.
    lock.lock();
    serving.saved = success != False;
    serving.changed.notify_all();
}

void closeConnection(SmsConn client, SmPointer data, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    ServingOf(data).drop(SmsGetIceConnection(client));
}

// Properties are not kept, but the callback owns the array and its entries and has to free both.
void setProperties(SmsConn, SmPointer, int count, SmProp** properties)
{
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void getProperties(SmsConn client, SmPointer /*data*/)
{
    SmsReturnProperties(client, 0, nullptr);
}

// Called when a client opens the session protocol. The mask must name each callback that is filled
// in, and `data` is the Serving object that the constructor gave to SmsInitialize.
Status newClient(SmsConn client, SmPointer data, unsigned long* mask, SmsCallbacks* callbacks, char** /*failure*/)
{
    *callbacks = {};
    callbacks->register_client = {registerClient, data};
    callbacks->interact_request = {interactRequest, data};
    callbacks->interact_done = {interactDone, data};
    callbacks->save_yourself_request = {saveYourselfRequest, data};
    callbacks->save_yourself_phase2_request = {saveYourselfPhase2Request, data};
    callbacks->save_yourself_done = {saveYourselfDone, data};
    callbacks->close_connection = {closeConnection, data};
    callbacks->set_properties = {setProperties, data};
    callbacks->delete_properties = {deleteProperties, data};
    callbacks->get_properties = {getProperties, data};
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    auto& serving = ServingOf(data);
    const IceConn ice = SmsGetIceConnection(client);
    // Joins the session to the entry made when the connection was accepted, so that drop can clean
    // up both.
    for (auto& known : serving.clients) {
        if (known.ice == ice)
            known.session = client;
    }
    return 1;
}

}  // namespace

void SessionManager::Serving::run()
{
    // A client that has gone makes a write fail; the signal would end the test's process.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    for (;;) {
        {
            // Flags are checked before the poll. One set just after the check is not lost, because
            // its byte stays in the pipe and the poll returns immediately.
            const std::lock_guard lock(mutex);
            if (stopping)
                break;
        }
        askToSaveIfDue();
        std::vector<pollfd> watched{{wake[0], POLLIN, 0}};
        watched.push_back({IceGetListenConnectionNumber(local), POLLIN, 0});
        // A copy, because callbacks may erase from `clients` during the loop below. Entry i of it
        // matches watched[2 + i], after the pipe and the listener; a client accepted in this turn
        // is polled from the next one.
        const std::vector<Client> served = clients;
        for (const Client& client : served)
            watched.push_back({IceConnectionNumber(client.ice), POLLIN, 0});
        if (::poll(watched.data(), static_cast<nfds_t>(watched.size()), -1) < 0)
            continue;

        char bytes[16];
        while (::read(wake[0], bytes, sizeof bytes) > 0) {
        }
        if (watched[1].revents != 0) {
            IceAcceptStatus accepted{};
            if (const IceConn ice = IceAcceptConnection(local, &accepted); ice && accepted == IceAcceptSuccess)
                clients.push_back({ice});
        }
        for (std::size_t i = 0; i < served.size(); ++i) {
            const IceConn ice = served[i].ice;
            // An earlier message in this turn may have removed the client, so the copied pointer
            // is used only while `clients` still holds it.
            if (watched[2 + i].revents == 0 || std::ranges::find(clients, ice, &Client::ice) == clients.end())
                continue;
            switch (IceProcessMessages(ice, nullptr, nullptr)) {
            case IceProcessMessagesIOError:
                drop(ice);
                break;
            case IceProcessMessagesConnectionClosed:
                // The connection is already closed and must not be closed again. After
                // closeConnection the entry is gone too, and this erases nothing.
                std::erase_if(clients, [&](const Client& client) { return client.ice == ice; });
                break;
            case IceProcessMessagesSuccess:
                if (const auto status = IceConnectionStatus(ice);
                    status == IceConnectRejected || status == IceConnectIOError)
                    drop(ice);
                break;
            }
        }
    }
    while (!clients.empty())
        drop(clients.back().ice);
}

SessionManager::SessionManager() : m_serving(std::make_unique<Serving>())
{
    IceSetIOErrorHandler(ignoreIoError);
    IceSetErrorHandler(ignoreIceError);
    SmsSetErrorHandler(ignoreSmsError);
    char error[256] = {};
    if (!SmsInitialize("Mervalind tests", "1.0", newClient, m_serving.get(), acceptAnyHost, sizeof error, error))
        throw std::runtime_error(std::string("No session manager: ") + error);
    Serving& serving = *m_serving;
    if (!IceListenForConnections(&serving.listenCount, &serving.listeners, sizeof error, error))
        throw std::runtime_error(std::string("The session manager cannot listen: ") + error);
    // Takes the first listener whose address begins with "local/" and passes over the network
    // ones.
    for (int i = 0; i < serving.listenCount && !serving.local; ++i) {
        char* id = IceGetListenConnectionString(serving.listeners[i]);
        if (std::strncmp(id, "local/", 6) == 0) {
            serving.local = serving.listeners[i];
            serving.address = id;
            IceSetHostBasedAuthProc(serving.local, acceptAnyHost);
        }
        std::free(id);
    }
    if (!serving.local || ::pipe2(serving.wake, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("The session manager has no local socket");
    m_thread = std::thread([&serving] { serving.run(); });
}

// The thread must be joined before the listeners and the pipe are released, since it polls them
// until it stops. It drops its remaining clients itself on the way out.
SessionManager::~SessionManager()
{
    {
        const std::lock_guard lock(m_serving->mutex);
        m_serving->stopping = true;
    }
    m_serving->notify();
    m_thread.join();
    IceFreeListenObjs(m_serving->listenCount, m_serving->listeners);
    ::close(m_serving->wake[0]);
    ::close(m_serving->wake[1]);
}

QString SessionManager::address() const
{
    return m_serving->address;
}

bool SessionManager::waitForClient(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_serving->mutex);
    return m_serving->changed.wait_for(lock, limit, [&] { return m_serving->last != nullptr; });
}

std::optional<bool> SessionManager::endSession(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_serving->mutex);
    m_serving->endAsked = true;
    m_serving->notify();
    // The wait releases the mutex, which the thread needs to see the request. On a timeout `saved`
    // is still empty, and that is what the caller gets.
    m_serving->changed.wait_for(lock, limit, [&] { return m_serving->saved.has_value(); });
    return m_serving->saved;
}
