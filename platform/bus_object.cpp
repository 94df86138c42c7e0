/*
 * Serves an object on the session bus from a table of methods and a map of text properties. The
 * constructor registers it, after which Qt hands each incoming call to `handleMessage`. Requests
 * for properties are answered from the map, and other calls go to the handler of that name, with
 * the reply sent once it returns. `publish` changes the same map and signals the change if the
 * registration succeeded.
 */
#include "platform/bus_object.h"

#include <QDBusVariant>

#include <algorithm>

namespace platform {
namespace {

constexpr auto PropertiesInterface = "org.freedesktop.DBus.Properties";

}  // namespace

BusCall::BusCall(const QDBusMessage& request, QDBusConnection connection)
    : m_request(request), m_connection(std::move(connection))
{
}

// A handler that came back after this would have its call answered twice, as `handleMessage` sends
// a reply of its own.
void BusCall::replyNow() const
{
    m_connection.send(m_request.createReply());
    // Messages leave in order from a thread of the toolkit, so an answer from the bus proves that they are out.
    m_connection.call(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                     "org.freedesktop.DBus", "GetId"));
}

BusObject::BusObject(Address address, std::vector<Method> methods, QVariantMap properties)
    : m_address(std::move(address)), m_methods(std::move(methods)), m_properties(std::move(properties))
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The path comes before the name, so whoever sees the service appear finds the object already
    // there. If a step fails the later ones are not tried, and `publish` then only stores values.
    m_offered =
        bus.isConnected() && bus.registerVirtualObject(m_address.path, this) && bus.registerService(m_address.service);
}

void BusObject::publish(const QString& property, const QString& value)
{
    // A missing property reads as empty text, so publishing an empty text under a new name adds
    // nothing.
    if (m_properties.value(property).toString() == value)
        return;
    m_properties[property] = value;
    if (m_offered) {
        // The new value travels in the signal itself, so the closing list, for properties whose
        // value must be fetched again, is empty.
        QDBusConnection::sessionBus().send(
            QDBusMessage::createSignal(m_address.path, PropertiesInterface, "PropertiesChanged")
            << m_address.interface << QVariantMap{{property, value}} << QStringList());
    }
}

QString BusObject::introspect(const QString& /*path*/) const
{
    QString members;
    for (const Method& method : m_methods) {
        const QString argument = method.argumentName.isEmpty()
                                     ? QString()
                                     : QString(R"(<arg name="%1" type="s" direction="in"/>)").arg(method.argumentName);
        members += QString(R"(<method name="%1">%2</method>)").arg(method.name, argument);
    }
    for (const QString& property : m_properties.keys())
        members += QString(R"(<property name="%1" type="s" access="read"/>)").arg(property);
    return QString(R"(<interface name="%1">%2</interface>)").arg(m_address.interface, members);
}

bool BusObject::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.interface() == PropertiesInterface) {
        connection.send(answerPropertyRequest(message));
        return true;
    }

    // D-Bus lets a caller leave out the interface, so an empty one matches by method name alone.
    // Returning false leaves the message to Qt.
    const auto method = std::ranges::find(m_methods, message.member(), &Method::name);
    if (method == m_methods.end() || (!message.interface().isEmpty() && message.interface() != m_address.interface))
        return false;
    // The signature `s` stands for exactly one string, so handlers can rely on `argument()` being
    // what the caller sent.
    if (message.signature() != (method->argumentName.isEmpty() ? "" : "s")) {
        connection.send(message.createErrorReply(QDBusError::InvalidArgs, "Wrong arguments for " + method->name));
        return true;
    }
    method->handler(BusCall(message, connection));
    connection.send(message.createReply());
    return true;
}

QDBusMessage BusObject::answerPropertyRequest(const QDBusMessage& request) const
{
    const QString interface = request.arguments().value(0).toString();
    const QString property = request.arguments().value(1).toString();
    if (!interface.isEmpty() && interface != m_address.interface)
        return request.createErrorReply(QDBusError::UnknownInterface, "No interface " + interface);
    // `GetAll` carries no property name, so it has to be answered before the name is looked up.
    if (request.member() == "GetAll")
        return request.createReply(m_properties);
    if (!m_properties.contains(property))
        return request.createErrorReply(QDBusError::UnknownProperty, "No property " + property);
    if (request.member() != "Get")
        return request.createErrorReply(QDBusError::PropertyReadOnly, property + " can only be read");
    // `Get` must return a variant; without the `QDBusVariant` the text would go out as a plain
    // string.
    return request.createReply(QVariant::fromValue(QDBusVariant(m_properties[property])));
}

}  // namespace platform
