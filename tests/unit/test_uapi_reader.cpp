// The tunnel's status over its control socket: the reply's rules, and the
// reading over a local socket with its limits.
#include "platform/uapi_reader.h"
#include "support/settle.h"
#include "support/uapi_standin.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvanta;
using namespace corvanta::test;

namespace {

// Goes into most of the replies below, so that parse() and failures() can check that no error
// message repeats it. It stands before kOnePeer, which is built from it when the program starts.
const QByteArray kKey = UapiStandIn::kPrivateKey;

// A whole reply as a tunnel sends it, with keys whose values the tests never compare, such as
// endpoint and allowed_ip; the parser has to pass over them. It has no fwmark line, and
// firewallMark() depends on that for its mark of 0.
const QByteArray kOnePeer = "private_key=" + kKey
                            + "\nlisten_port=51820\npublic_key=aa\nendpoint=192.0.2.7:51820\n"
                              "last_handshake_time_sec=1700000000\nlast_handshake_time_nsec=5\n"
                              "rx_bytes=1234\ntx_bytes=5678\nallowed_ip=0.0.0.0/0\nerrno=0\n\n";

} // namespace

// The macro specialises a Qt template, so it stands at global scope with the full type name, and
// ahead of the addColumn and QFETCH that carry a Behaviour through the test table.
Q_DECLARE_METATYPE(corvanta::test::UapiStandIn::Behaviour)

class TestUapiReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void firewallMark();
    void readsOverTheSocket_data();
    void readsOverTheSocket();
    void failures_data();
    void failures();
};

// An empty error marks a reply that must parse. Rows with an error hold zeros in the number
// columns, which parse() never compares because the parser throws first.
void TestUapiReader::parse_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<qint64>("handshake");
    QTest::addColumn<qint64>("rx");
    QTest::addColumn<qint64>("tx");
    QTest::addColumn<int>("peers");
    QTest::addColumn<QString>("error");

    QTest::newRow("one peer") << kOnePeer << qint64(1700000000) << qint64(1234) << qint64(5678) << 1 << "";
    // Three public_key lines make three peers. The newest handshake, 300, sits in the middle, so
    // taking the first or the last one would fail. The byte counts use separate digits (1 + 10 +
    // 100 = 111, 2 + 20 + 200 = 222), so a wrong sum shows which peer was missed.
    QTest::newRow("two peers: the newest handshake, the bytes of both")
        << QByteArray("private_key=" + kKey
                      + "\npublic_key=aa\nlast_handshake_time_sec=100\nrx_bytes=1\ntx_bytes=2\n"
                        "public_key=bb\nlast_handshake_time_sec=300\nrx_bytes=10\ntx_bytes=20\n"
                        "public_key=cc\nlast_handshake_time_sec=200\nrx_bytes=100\ntx_bytes=200\nerrno=0\n\n")
        << qint64(300) << qint64(111) << qint64(222) << 3 << "";
    QTest::newRow("no handshake yet") << QByteArray("public_key=aa\nlast_handshake_time_sec=0\nerrno=0\n\n") << qint64(0)
                                      << qint64(0) << qint64(0) << 1 << "";
    QTest::newRow("no peers") << QByteArray("private_key=" + kKey + "\nlisten_port=1\nerrno=0\n\n") << qint64(0)
                              << qint64(0) << qint64(0) << 0 << "";
    // 4294967297 is 2^32 + 1, which would come out as 1 if it passed through 32 bits.
    QTest::newRow("counts past 2^32") << QByteArray("public_key=aa\nrx_bytes=5000000000000\ntx_bytes=4294967297\nerrno=0\n\n")
                                      << qint64(0) << qint64(5'000'000'000'000) << qint64(4'294'967'297) << 1 << "";
    // The bad count would be refused if it were read, so parsing without an error proves that
    // reading stops at the empty line.
    QTest::newRow("what follows the empty line is not read") << QByteArray("errno=0\n\nrx_bytes=x\n\n") << qint64(0)
                                                             << qint64(0) << qint64(0) << 0 << "";

    QTest::newRow("refused") << QByteArray("errno=19\n\n") << qint64(0) << qint64(0) << qint64(0) << 0
                             << "The tunnel refused the request: errno=19";
    QTest::newRow("no errno") << QByteArray("private_key=" + kKey + "\n\n") << qint64(0) << qint64(0) << qint64(0) << 0
                              << "The tunnel's reply has no errno";
    QTest::newRow("nothing but the empty line") << QByteArray("\n") << qint64(0) << qint64(0) << qint64(0) << 0
                                                << "The tunnel's reply has no errno";
    QTest::newRow("no empty line") << QByteArray("errno=0\n") << qint64(0) << qint64(0) << qint64(0) << 0
                                   << "The tunnel's reply does not end with an empty line";
    // The line at fault is the key itself, so the message may give only its number and not its
    // text.
    QTest::newRow("a line without =") << QByteArray("private_key=" + kKey + "\n" + kKey + "\nerrno=0\n\n") << qint64(0)
                                      << qint64(0) << qint64(0) << 0
                                      << "The tunnel's reply has a line that is not key=value (line 2)";
    // The errno line has to be the last one before the empty line, even when it reports success.
    QTest::newRow("more after errno") << QByteArray("errno=0\nprivate_key=" + kKey + "\n\n") << qint64(0) << qint64(0)
                                      << qint64(0) << 0 << "The tunnel's reply goes on after its errno (line 2)";
    QTest::newRow("errno not a number") << QByteArray("errno=none\n\n") << qint64(0) << qint64(0) << qint64(0) << 0
                                        << "The tunnel's reply has no number in errno (line 1)";
    // Only plain decimal digits count as a number: signs, blanks, fractions and hex are refused,
    // though a lenient conversion might take some of them. The last value is all digits but
    // exceeds the largest qint64, 9223372036854775807, and must be refused rather than wrapped.
    for (const char *bad : {"", "x", "-1", "+5", "1.5", "0x10", " 7", "99999999999999999999"})
        QTest::addRow("handshake \"%s\"", bad)
            << QByteArray("private_key=" + kKey + "\nlast_handshake_time_sec=" + bad + "\nerrno=0\n\n") << qint64(0)
            << qint64(0) << qint64(0) << 0 << "The tunnel's reply has no count in last_handshake_time_sec (line 2)";
    QTest::newRow("bytes not a count") << QByteArray("rx_bytes=1\ntx_bytes=many\nerrno=0\n\n") << qint64(0) << qint64(0)
                                       << qint64(0) << 0 << "The tunnel's reply has no count in tx_bytes (line 2)";
    // The reply is well formed apart from its size, so nothing but the length limit can refuse it.
    QTest::newRow("longer than the limit")
        << (QByteArray("a=") + QByteArray(uapi::kReplyLimit, 'b') + "\nerrno=0\n\n") << qint64(0) << qint64(0)
        << qint64(0) << 0 << "The tunnel's reply is longer than 262144 bytes";
}

// Handles both kinds of row. A reply that parses against expectation fails at the QVERIFY2, and
// one refused against expectation fails in the catch, where its message is compared with an empty
// string.
void TestUapiReader::parse() {
    QFETCH(QByteArray, reply);
    QFETCH(qint64, handshake);
    QFETCH(qint64, rx);
    QFETCH(qint64, tx);
    QFETCH(int, peers);
    QFETCH(QString, error);
    try {
        const UapiStatus status = uapi::parseGetReply(reply);
        QVERIFY2(error.isEmpty(), "parsed a reply it must refuse");
        QCOMPARE(status.latestHandshake, handshake);
        QCOMPARE(status.rxBytes, rx);
        QCOMPARE(status.txBytes, tx);
        QCOMPARE(status.peers, peers);
    } catch (const UapiError &e) {
        QCOMPARE(e.message(), error);
        QVERIFY(!e.message().contains(QString::fromLatin1(kKey)));
    }
}

// The device's firewall mark: the count given, none when the line is absent.
void TestUapiReader::firewallMark() {
    QCOMPARE(uapi::parseGetReply("private_key=" + kKey + "\nlisten_port=1\nfwmark=51820\nerrno=0\n\n").fwMark, 51820);
    QCOMPARE(uapi::parseGetReply(kOnePeer).fwMark, 0);
    // The mark is read as decimal only, so the hex form is an error and does not turn into 16 or
    // 0.
    QVERIFY_THROWS_EXCEPTION(UapiError, uapi::parseGetReply("fwmark=0x10\nerrno=0\n\n"));
}

void TestUapiReader::readsOverTheSocket_data() {
    QTest::addColumn<UapiStandIn::Behaviour>("behaviour");
    QTest::newRow("at once") << UapiStandIn::Behaviour::answer;
    QTest::newRow("in pieces") << UapiStandIn::Behaviour::inPieces;
}

// Both behaviours must give the same result, so a reply arriving in pieces has to be put together
// before it is parsed.
void TestUapiReader::readsOverTheSocket() {
    QFETCH(UapiStandIn::Behaviour, behaviour);
    QTemporaryDir dir;
    UapiStandIn tunnel(dir.filePath("tunnel.sock"));
    QVERIFY(tunnel.isListening());
    tunnel.setBehaviour(behaviour);
    tunnel.setStatus(1700000123, 42, 43);

    auto read = settle(uapi::readStatus(tunnel.path(), std::chrono::milliseconds(5000)));
    QVERIFY(read.done);
    // Checked before the value is used: a failed QCOMPARE leaves the function, so the lines below
    // do not dereference an empty result.
    QCOMPARE(read.error, std::nullopt);
    QCOMPARE(read.value->latestHandshake, qint64(1700000123));
    QCOMPARE(read.value->rxBytes, qint64(42));
    QCOMPARE(read.value->txBytes, qint64(43));
    // One request is sent however the reply arrives, and it ends with an empty line just as the
    // reply does.
    QCOMPARE(tunnel.requests(), QList<QByteArray>{"get=1\n\n"});
}

// The error column holds the start of the message, because the text after "cannot be reached: " is
// not fixed here.
void TestUapiReader::failures_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("error");
    QTest::newRow("no tunnel") << "no server" << "The tunnel's control socket cannot be reached: ";
    QTest::newRow("never answers") << "silent" << "The tunnel did not answer within 300 ms";
    QTest::newRow("ends in the middle") << "close early" << "The tunnel closed its control socket before the end of its reply";
    QTest::newRow("answers without end") << "flood" << "The tunnel's reply is longer than 262144 bytes";
    QTest::newRow("refuses") << "refuse" << "The tunnel refused the request: errno=1";
}

void TestUapiReader::failures() {
    QFETCH(QString, what);
    QFETCH(QString, error);
    QTemporaryDir dir;
    UapiStandIn tunnel(dir.filePath("tunnel.sock"));
    // For "no server" the listener is closed again, so the path is known but nobody answers there.
    // "flood" sends ten bytes more than the limit without any line end, so the reader must give up
    // on size alone.
    if (what == "no server")
        tunnel.close();
    else if (what == "silent")
        tunnel.setBehaviour(UapiStandIn::Behaviour::silent);
    else if (what == "close early")
        tunnel.setBehaviour(UapiStandIn::Behaviour::closeEarly);
    else if (what == "flood")
        tunnel.setReply(QByteArray(uapi::kReplyLimit + 10, 'x'));
    else if (what == "refuse")
        tunnel.setReply("errno=1\n\n");

    // The time is logged and not compared, so a slow machine does not fail the test; only the wait
    // given to settle() bounds it.
    QElapsedTimer took;
    took.start();
    // The limit holds for a tunnel that never answers: the read ends by
    // itself, well within the generous wait.
    auto read = settle(uapi::readStatus(dir.filePath("tunnel.sock"), std::chrono::milliseconds(300)), 60000);
    QVERIFY(read.done);
    qInfo("ended after %lld ms (limit 300 ms)", qint64(took.elapsed()));
    QVERIFY(!read.value);
    QVERIFY2(read.error->startsWith(error), qPrintable(*read.error));
    QVERIFY(!read.error->contains(QString::fromLatin1(kKey)));
}

QTEST_GUILESS_MAIN(TestUapiReader)
#include "test_uapi_reader.moc"
