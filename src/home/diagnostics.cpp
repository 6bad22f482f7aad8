/*
 * Collects a plain-text support report and writes it to a file. gatherNow asks the tunnel service
 * and the message buses, looks at the resolver files and the end of the log, and leaves the masked
 * text in text_, which save later writes out. The two share their state through members, and
 * changed() is emitted when gathering starts, when it ends and after every save attempt.
 */
#include "home/diagnostics.h"

#include "controller/protection_check.h"
#include "core/detached.h"
#include "core/errors.h"
#include "core/secret_mask.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QSysInfo>

namespace corvanta {
namespace {

// A log file is read no further than this from its end.
constexpr qint64 kMaxLogBytes = 2 * 1024 * 1024;

QString heading(const QString &title) {
    return QStringLiteral("\n== ") + title + QStringLiteral(" ==\n");
}

// The items "a" and "b" become "  a\n  b\n". Both branches end in a line break, which the leading
// break in heading relies on to leave one blank line between sections.
QString listOrNone(const QStringList &items) {
    return items.isEmpty() ? QStringLiteral("  (none)\n") : QStringLiteral("  ") + items.join(QStringLiteral("\n  ")) + QLatin1Char('\n');
}

QString yesNo(bool on) {
    return on ? QStringLiteral("yes") : QStringLiteral("no");
}

// A file that cannot be opened gives an empty list, the same as an empty file, so callers need no
// check for a missing log.
QStringList linesOf(const QString &path, qint64 maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // With a 2 MiB limit, a 3 MiB file is read from offset 1 MiB. The first line may then be a
    // fragment, even starting inside a UTF-8 character.
    if (file.size() > maxBytes)
        file.seek(file.size() - maxBytes);
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // "a\nb\n" splits into "a", "b" and an empty string; dropping the last keeps the final line
    // break from counting as a line.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

Diagnostics::Diagnostics(Sources sources, QObject *parent) : QObject(parent), sources_(std::move(sources)) {}

// Builds the path without creating anything. A time of 09:05:07 ends the name in "-090507", so two
// calls within the same second give the same name.
QString Diagnostics::defaultFileName(const QString &folder, const QDateTime &at) {
    return QDir(folder).filePath(QStringLiteral("corvanta-diagnostics-") + at.toString(QStringLiteral("yyyyMMdd-HHmmss"))
                                 + QStringLiteral(".txt"));
}

QStringList Diagnostics::lastLogLines(const QString &path, int count) {
    QStringList lines = linesOf(path, kMaxLogBytes);
    // The ".1" file goes in front, as the earlier part of the log. With a count of 5, 2 current
    // lines and 10 earlier ones make 12, and the result starts at index 7; when fewer lines exist
    // than asked for, all are returned.
    if (lines.size() < count)
        lines = linesOf(path + QStringLiteral(".1"), kMaxLogBytes) + lines;
    return lines.mid(std::max<qsizetype>(0, lines.size() - count));
}

void Diagnostics::gather() {
    startDetached(gatherNow(), "gather the diagnostics");
}

QCoro::Task<> Diagnostics::gatherNow() {
    // The object may be destroyed while this coroutine is suspended, so self is checked after each
    // co_await before any member is touched again.
    QPointer<Diagnostics> self(this);
    // Both members are set before the signal, so a slot that reads them sees the new state and the
    // new file name.
    gathering_ = true;
    defaultPath_ = defaultFileName(sources_.folder, QDateTime::currentDateTime());
    Q_EMIT changed();

    TunnelReport report;
    QString unavailable;
    try {
        QCoro::Task<TunnelReport> inspecting = sources_.inspect();
        report = co_await std::move(inspecting);
    } catch (const std::exception &e) {
        // A failed inspection does not end the report: its reason is kept for the tunnel section,
        // and the other sections are written from the report as initialised.
        unavailable = errorText(e);
    }
    if (!self)
        co_return;

    struct Facility {
        const char *what;
        QString name;
        bool system;
    };
    const QList<Facility> facilities = {
        {"Tray watcher", QStringLiteral("org.kde.StatusNotifierWatcher"), false},
        {"Secret service", QStringLiteral("org.freedesktop.secrets"), false},
        {"Notification server", QStringLiteral("org.freedesktop.Notifications"), false},
        {"systemd-resolved", QStringLiteral("org.freedesktop.resolve1"), true},
        {"NetworkManager", QStringLiteral("org.freedesktop.NetworkManager"), true},
    };
    QString found;
    for (const Facility &facility : facilities) {
        // Three outcomes are kept apart: true is running, false is not running, and no value means
        // the bus gave no answer or there is no function to ask with. The last is worded by the
        // bus the name belongs to.
        std::optional<bool> owned;
        if (sources_.nameHasOwner) {
            QCoro::Task<std::optional<bool>> asking = sources_.nameHasOwner(facility.name, facility.system);
            owned = co_await std::move(asking);
            if (!self)
                co_return;
        }
        // The file is for support: its words stay English, as the log's do.
        const QString state = !owned ? (facility.system ? QStringLiteral("no system bus") : QStringLiteral("no session bus"))
                              : *owned ? QStringLiteral("running")
                                       : QStringLiteral("not running");
        found += QStringLiteral("  ") + QLatin1String(facility.what) + QStringLiteral(" (") + facility.name + QStringLiteral("): ") + state + QLatin1Char('\n');
    }
    // Who else may write the resolver file: a link tells its owner.
    const QFileInfo resolvConf(QStringLiteral("/etc/resolv.conf"));
    // The link test comes first because exists() follows links: a link whose target is gone would
    // otherwise be listed as missing.
    found += QStringLiteral("  /etc/resolv.conf: ")
             + (resolvConf.isSymLink() ? QStringLiteral("a link to ") + resolvConf.symLinkTarget()
                : resolvConf.exists()  ? QStringLiteral("a file of its own")
                                       : QStringLiteral("missing"))
             + QLatin1Char('\n');
    found += QStringLiteral("  resolvconf: ") + (QFile::exists(QStringLiteral("/sbin/resolvconf")) ? QStringLiteral("installed") : QStringLiteral("not installed")) + QLatin1Char('\n');

    // This time is UTC, while the default file name uses local time, so the two can differ by the
    // zone offset as well as by the time the queries took.
    QString text = QStringLiteral("Corvanta VPN diagnostics, ") + QDateTime::currentDateTimeUtc().toString(Qt::ISODate) + QLatin1Char('\n');
    text += heading(QStringLiteral("Versions"));
    text += QStringLiteral("  Client: ") + sources_.clientVersion + QLatin1Char('\n');
    text += QStringLiteral("  Tunnel service: ") + (report.serviceVersion.isEmpty() ? QStringLiteral("unknown") : report.serviceVersion) + QLatin1Char('\n');
    text += QStringLiteral("  Qt: ") + QString::fromLatin1(qVersion()) + QLatin1Char('\n');
    text += QStringLiteral("  Kernel: ") + QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion() + QLatin1Char('\n');
    text += QStringLiteral("  System: ") + QSysInfo::prettyProductName() + QLatin1Char('\n');
    text += QStringLiteral("  WireGuard: ") + (report.wireGuard.isEmpty() ? QStringLiteral("unknown") : report.wireGuard) + QLatin1Char('\n');
    text += heading(QStringLiteral("Desktop facilities"));
    text += found;
    text += heading(QStringLiteral("Tunnel service"));
    // A caught error gives its own text; a report that came back marked unavailable without one
    // gives "no answer". The sections after this one are written in either case.
    if (!unavailable.isEmpty() || !report.available) {
        text += QStringLiteral("  Not available: ") + (unavailable.isEmpty() ? QStringLiteral("no answer") : unavailable) + QLatin1Char('\n');
    } else {
        text += QStringLiteral("  Stage: ") + (report.stage.isEmpty() ? QStringLiteral("none yet") : report.stage) + QLatin1Char('\n');
        text += QStringLiteral("  Interface: ") + report.interfaceName + QLatin1Char('\n');
        text += QStringLiteral("  Traffic blocked without a tunnel: ") + yesNo(report.blocked) + QLatin1Char('\n');
        text += QStringLiteral("  Kill switch: ") + yesNo(report.killSwitch) + QStringLiteral(", local network allowed: ")
                + yesNo(report.allowLocalNetwork) + QLatin1Char('\n');
    }
    text += heading(QStringLiteral("Firewall table"));
    text += QStringLiteral("  Policy: ") + (report.firewallPolicy.isEmpty() ? QStringLiteral("unknown") : report.firewallPolicy)
            + QStringLiteral(", table inet corvanta in place: ") + yesNo(report.firewallTable) + QLatin1Char('\n');
    text += heading(QStringLiteral("Routes"));
    text += listOrNone(report.routes);
    text += heading(QStringLiteral("Rules"));
    text += listOrNone(report.rules);
    text += heading(QStringLiteral("DNS and MTU"));
    text += QStringLiteral("  DNS: ") + dnsMechanismText(report.dns)
            + (report.dnsServers.isEmpty() ? QString() : QStringLiteral(" (") + report.dnsServers.join(QStringLiteral(", ")) + QLatin1Char(')'))
            + QLatin1Char('\n');
    text += QStringLiteral("  MTU: ") + (report.mtu > 0 ? QString::number(report.mtu) : QStringLiteral("none (no tunnel)")) + QLatin1Char('\n');
    // Read after the queries above, so lines logged while they ran can be included. The heading
    // gives the number of lines found, which may be below kLogLines.
    const QStringList log = lastLogLines(sources_.logFilePath, kLogLines);
    text += heading(QStringLiteral("Log (last %1 lines of %2)").arg(log.size()).arg(sources_.logFilePath));
    text += log.join(QLatin1Char('\n')) + QLatin1Char('\n');

    // Masking the assembled text as a whole covers the log lines and error texts too. The text and
    // the flag are both updated before the signal, so listeners find the finished report.
    text_ = maskSecrets(text);
    gathering_ = false;
    Q_EMIT changed();
}

bool Diagnostics::save(const QString &path) {
    QString target = path.trimmed();
    // "~/a.txt" keeps its slash and becomes the home directory plus "/a.txt"; a form such as
    // "~name/a.txt" is left as it is.
    if (target == QLatin1String("~") || target.startsWith(QLatin1String("~/")))
        target = QDir::homePath() + target.mid(1);
    // The return value is derived from this string, so the message of an earlier failed attempt
    // has to be cleared first.
    saveError_.clear();
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failure at any
    // step before that leaves an existing file as it was. Constructing it opens nothing, which
    // lets the name be checked afterwards. The conditions run in order and stop at the first
    // failure: access is narrowed to the owner before the report's contents are written.
    QSaveFile file(target);
    if (target.isEmpty() || QFileInfo(target).isDir()) {
        saveError_ = tr("Choose a file name to save to");
    } else if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
               || file.write(maskSecrets(text_).toUtf8()) < 0 || !file.commit()) {
        //: %1 is the file's path, %2 the system's reason.
        saveError_ = tr("Could not save %1: %2").arg(target, file.errorString());
    }
    Q_EMIT changed();
    return saveError_.isEmpty();
}

} // namespace corvanta
