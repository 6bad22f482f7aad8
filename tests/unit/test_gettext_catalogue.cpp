// The reader of compiled gettext catalogues (the countries' names come from
// iso-codes' .mo files): a catalogue that msgfmt makes, in both byte
// orders, and damaged ones, which give nothing rather than reading past
// their end.
#include "core/gettext_catalogue.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace corvanta;

namespace {

const QByteArray kMessages = R"(msgid ""
msgstr "Content-Type: text/plain; charset=UTF-8\n"

msgid "Germany"
msgstr "Deutschland"

msgid "Korea, Republic of"
msgstr "Korea, Republik"

msgctxt "flag"
msgid "Germany"
msgstr "Flagge"

msgid "location"
msgid_plural "locations"
msgstr[0] "Ort"
msgstr[1] "Orte"

msgid "Untranslated"
msgstr ""
)";

// The catalogue as msgfmt compiles it (`endianness` "little" or "big").
QByteArray compiled(const QString &endianness) {
    QTemporaryDir dir;
    QFile po(dir.filePath(QStringLiteral("de.po")));
    if (!po.open(QIODevice::WriteOnly) || po.write(kMessages) != kMessages.size())
        return {};
    po.close();
    QProcess msgfmt;
    msgfmt.start(QStringLiteral("msgfmt"), {QStringLiteral("--endianness=") + endianness, QStringLiteral("-o"),
                                            dir.filePath(QStringLiteral("de.mo")), po.fileName()});
    if (!msgfmt.waitForFinished(30'000) || msgfmt.exitCode() != 0)
        return {};
    QFile mo(dir.filePath(QStringLiteral("de.mo")));
    return mo.open(QIODevice::ReadOnly) ? mo.readAll() : QByteArray();
}

// `data` with the 32-bit little-endian word at `at` replaced.
QByteArray withWord(QByteArray data, int at, quint32 value) {
    qToLittleEndian(value, data.data() + at);
    return data;
}

} // namespace

class TestGettextCatalogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsWhatMsgfmtMakes_data() {
        QTest::addColumn<QString>("endianness");
        QTest::newRow("little-endian") << "little";
        QTest::newRow("big-endian") << "big";
    }
    void readsWhatMsgfmtMakes() {
        QFETCH(QString, endianness);
        const QByteArray data = compiled(endianness);
        QVERIFY(!data.isEmpty());
        const std::optional<QHash<QString, QString>> messages = readGettextCatalogue(data);
        QVERIFY(messages);
        // The header, the text with a context and the plural forms are left out.
        const QHash<QString, QString> expected{{QStringLiteral("Germany"), QStringLiteral("Deutschland")},
                                               {QStringLiteral("Korea, Republic of"), QStringLiteral("Korea, Republik")}};
        QCOMPARE(*messages, expected);
    }

    void refusesDamagedData_data() {
        QTest::addColumn<QByteArray>("data");
        const QByteArray good = compiled(QStringLiteral("little"));
        QVERIFY(good.size() > 40);
        const quint32 count = qFromLittleEndian<quint32>(good.constData() + 8);
        const quint32 originals = qFromLittleEndian<quint32>(good.constData() + 12);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("shorter than its header") << good.left(12);
        QTest::newRow("another magic number") << withWord(good, 0, 0x12345678);
        QTest::newRow("more entries than bytes") << withWord(good, 8, 0x7fffffff);
        QTest::newRow("originals' table past the end") << withWord(good, 12, quint32(good.size()));
        QTest::newRow("a string past the end") << withWord(good, int(originals + 8 + 4), quint32(good.size()));
        QTest::newRow("a length past the end") << withWord(good, int(originals), 0xfffffff0);
        QTest::newRow("cut in its strings") << good.left(int(originals + count * 8));
    }
    void refusesDamagedData() {
        QFETCH(QByteArray, data);
        QCOMPARE(readGettextCatalogue(data), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestGettextCatalogue)
#include "test_gettext_catalogue.moc"
