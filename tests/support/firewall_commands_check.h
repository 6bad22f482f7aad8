/*
 * Walks a JSON document of nftables commands from the outside in: problem() takes the commands one
 * by one, checkCommand() judges the table, chain or rule each acts on, checkStatement() the parts
 * of a rule, and checkValue() descends to single addresses. The checks return nothing; they report
 * through fail(), whose text problem() reads after each command. Addresses are compared as text
 * with a set that the constructor fills once, so one object can check several documents built from
 * the same policy.
 */
#pragma once

// What any set of the firewall's nftables commands must be, whatever it was
// built from: only the service's own table and chains, only the statements
// the firewall writes, and every address in a rule one of the given ones (or
// of the firewall's fixed ranges) in its plain form. Header-only, so that the
// fuzz targets link it without the test support library.

#include "tunneld/engine/tunnel_firewall.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace corvanta::test {

class FirewallCommandsCheck {
public:
    // `interfaceName`: the tunnel's; `addresses`: those the policy was built
    // from (plain or not).
    FirewallCommandsCheck(QString interfaceName, const QList<QHostAddress> &addresses) : interface_(std::move(interfaceName)) {
        for (const QHostAddress &address : addresses) {
            // An address without a plain form adds nothing to the set, so a command that names it
            // all the same is reported.
            if (const auto plain = TunnelFirewall::plainAddress(address))
                allowed_ << plain->toString();
        }
        for (const QStringList *ranges : {&TunnelFirewall::kLocalNetworksV4, &TunnelFirewall::kLocalNetworksV6}) {
            for (const QString &range : *ranges)
                allowed_ << range.section(QLatin1Char('/'), 0, 0);
        }
        for (const char *fixed : {"255.255.255.255", "ff02::1:2", "fe80::", "ff02::", "127.0.0.0", "::1"})
            allowed_ << QString::fromLatin1(fixed);
    }

    // The first problem found; empty when there is none.
    QString problem(const QJsonObject &document) {
        // Only the problem starts afresh; the addresses seen add up over all documents given to
        // this object.
        problem_.clear();
        // The key lists must be equal, so an empty document or a second key fails, while an empty
        // array passes.
        if (document.keys() != QStringList{QStringLiteral("nftables")} || !document.value(QStringLiteral("nftables")).isArray())
            return QStringLiteral("not one nftables array");
        for (const QJsonValue &command : document.value(QStringLiteral("nftables")).toArray()) {
            checkCommand(command);
            if (!problem_.isEmpty())
                return problem_;
        }
        return problem_;
    }

    // Every address that stands in the commands, in the order met.
    const QStringList &addressesSeen() const { return seen_; }

private:
    void fail(const QString &why) {
        // The first reason stands: the loops over statements and set items go on after a failure,
        // and a later one must not replace it.
        if (problem_.isEmpty())
            problem_ = why;
    }

    // Tells whether `object` has no key outside `keys`. Missing keys are accepted, so callers
    // compare the values they require themselves.
    static bool only(const QJsonObject &object, const QStringList &keys) {
        for (const QString &key : object.keys()) {
            if (!keys.contains(key))
                return false;
        }
        return true;
    }

    void checkCommand(const QJsonValue &value) {
        const QJsonObject command = value.toObject();
        // The size is tested first because first() needs a non-empty list. A command that is no
        // object turns into an empty one and fails here too.
        if (command.size() != 1
            || !QStringList{QStringLiteral("add"), QStringLiteral("insert"), QStringLiteral("delete"), QStringLiteral("list")}.contains(command.keys().first()))
            return fail(QStringLiteral("a command other than add, insert, delete or list"));
        const QJsonObject object = command.begin()->toObject();
        if (object.size() != 1)
            return fail(QStringLiteral("a command on more than one object"));
        const QString kind = object.keys().first();
        const QJsonObject body = object.begin()->toObject();
        if (body.value(QStringLiteral("family")).toString() != TunnelFirewall::kFamily)
            return fail(QStringLiteral("another family"));
        // A table carries its own name in "name", so it is settled before the comparison of
        // "table", which chains and rules use to say where they belong.
        if (kind == QLatin1String("table")) {
            if (!only(body, {QStringLiteral("family"), QStringLiteral("name")}) || body.value(QStringLiteral("name")).toString() != TunnelFirewall::kTable)
                fail(QStringLiteral("another table"));
            return;
        }
        if (body.value(QStringLiteral("table")).toString() != TunnelFirewall::kTable)
            return fail(QStringLiteral("a chain or rule of another table"));
        // A chain is named by "name", a rule by the "chain" it sits in. Another kind of object
        // without a "chain" gives an empty text and already fails here.
        if (!kChains.contains(body.value(kind == QLatin1String("chain") ? QStringLiteral("name") : QStringLiteral("chain")).toString()))
            return fail(QStringLiteral("a chain the firewall does not have"));
        if (kind == QLatin1String("chain")) {
            if (!only(body, {QStringLiteral("family"), QStringLiteral("table"), QStringLiteral("name"), QStringLiteral("type"), QStringLiteral("hook"),
                             QStringLiteral("prio"), QStringLiteral("policy")}))
                fail(QStringLiteral("a chain with other properties"));
            return;
        }
        // A rule with a further property, such as "handle" or "comment", fails as well.
        if (kind != QLatin1String("rule") || !only(body, {QStringLiteral("family"), QStringLiteral("table"), QStringLiteral("chain"), QStringLiteral("expr")}))
            return fail(QStringLiteral("an object other than a table, chain or rule"));
        for (const QJsonValue &statement : body.value(QStringLiteral("expr")).toArray())
            checkStatement(statement.toObject());
    }

    void checkStatement(const QJsonObject &statement) {
        if (statement.size() != 1 || !kStatements.contains(statement.keys().first()))
            return fail(QStringLiteral("a statement the firewall does not write"));
        const QString name = statement.keys().first();
        const QJsonValue inner = statement.value(name);
        if (name == QLatin1String("match")) {
            const QJsonObject match = inner.toObject();
            const QJsonObject left = match.value(QStringLiteral("left")).toObject();
            if (left.size() != 1 || !QStringList{QStringLiteral("meta"), QStringLiteral("payload"), QStringLiteral("ct")}.contains(left.keys().first()))
                return fail(QStringLiteral("a match on something other than meta, payload or ct"));
            const QString key = left.begin()->toObject().value(QStringLiteral("key")).toString();
            // Device names are settled here because checkValue() would let any of them, say
            // "eth0", pass as a word.
            if ((key == QLatin1String("oifname") || key == QLatin1String("iifname"))) {
                const QString device = match.value(QStringLiteral("right")).toString();
                if (device != QLatin1String("lo") && device != interface_)
                    fail(QStringLiteral("an interface other than loopback and the tunnel"));
                return;
            }
            checkValue(match.value(QStringLiteral("right")));
        } else if (name == QLatin1String("dnat")) {
            checkValue(inner.toObject().value(QStringLiteral("addr")));
        } else if (!inner.isNull()) {
            // Verdicts and counters must stand bare, as in {"accept": null}; {"counter":
            // {"packets": 0}} fails.
            fail(QStringLiteral("a verdict or counter with arguments"));
        }
    }

    // Names of the fixed vocabulary, numbers, sets and prefixes of them, and
    // addresses in their plain form.
    void checkValue(const QJsonValue &value) {
        if (value.isDouble())
            return;
        if (value.isArray()) {
            for (const QJsonValue &item : value.toArray())
                checkValue(item);
            return;
        }
        if (value.isObject()) {
            const QJsonObject object = value.toObject();
            if (object.contains(QStringLiteral("set")))
                return checkValue(object.value(QStringLiteral("set")));
            if (object.contains(QStringLiteral("prefix")))
                return checkValue(object.value(QStringLiteral("prefix")).toObject().value(QStringLiteral("addr")));
            return fail(QStringLiteral("a value that is no set, prefix, name or address"));
        }
        const QString text = value.toString();
        static const QRegularExpression word(QStringLiteral("^[a-z][a-z0-9-]*[a-z0-9]$"));
        if (word.match(text).hasMatch() && !text.contains(QLatin1Char(':')))
            return;
        QHostAddress address;
        // Parsing alone is not enough: "FE80::" is valid but prints as "fe80::", so it fails. The
        // scope is tested separately because toString() repeats it, and "fe80::1%eth0" would
        // otherwise equal its own text.
        if (!address.setAddress(text) || address.toString() != text || !address.scopeId().isEmpty())
            return fail(QStringLiteral("a value that is not an address in its plain form: ") + text);
        if (!allowed_.contains(text))
            return fail(QStringLiteral("an address the policy did not name: ") + text);
        // Reached only by accepted addresses; one that occurs twice is listed twice.
        seen_ << text;
    }

    // A chain added to the firewall has to be entered here too, or the commands naming it are
    // reported.
    inline static const QStringList kChains{QStringLiteral("killswitch"), QStringLiteral("killswitch_forward"), QStringLiteral("killswitch_input"),
                                            QStringLiteral("tunnel_resolvers"), QStringLiteral("dns"), QStringLiteral("dnsnat")};
    // A new statement that takes arguments also needs its own branch in checkStatement(), whose
    // last branch accepts null alone.
    inline static const QStringList kStatements{QStringLiteral("match"), QStringLiteral("accept"), QStringLiteral("drop"), QStringLiteral("reject"),
                                                QStringLiteral("counter"), QStringLiteral("dnat"), QStringLiteral("masquerade")};

    QString interface_;
    QSet<QString> allowed_;
    QStringList seen_;
    QString problem_;
};

} // namespace corvanta::test
