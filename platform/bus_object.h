// An object on the user's session bus, with methods that take at most one text, and texts as read-only properties.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QVariantMap>

#include <functional>
#include <vector>

namespace platform {

/// A request that is being served. Its caller gets the reply when the handler returns.
class BusCall {
public:
    BusCall(const QDBusMessage& request, QDBusConnection connection);

    QString argument() const { return m_request.arguments().value(0).toString(); }

    /// For a handler that will not return. The reply, and all that was sent before, has reached the bus afterwards.
    void replyNow() const;

private:
    QDBusMessage m_request;
    QDBusConnection m_connection;
};

class BusObject : private QDBusVirtualObject {
public:
    struct Address {
        QString service;
        QString path;
        QString interface;
    };

    struct Method {
        QString name;
        QString argumentName;  ///< empty when it takes none
        std::function<void(const BusCall&)> handler;
    };

    /// Without a bus, or when another program has the service's name, the object is simply never called.
    BusObject(Address address, std::vector<Method> methods, QVariantMap properties);

    /// Signals the value if it is a new one.
    void publish(const QString& property, const QString& value);

private:
    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    QDBusMessage answerPropertyRequest(const QDBusMessage& request) const;

    Address m_address;
    std::vector<Method> m_methods;
    QVariantMap m_properties;
    bool m_offered = false;
};

}  // namespace platform
