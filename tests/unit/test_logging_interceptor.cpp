/*
 * Checks what LoggingInterceptor writes to the log for requests, replies and failures, and above
 * all that secrets are masked there. Tests of whole log entries open a LogCapture, call onRequest,
 * onResponse or onError and compare the captured lines. The others call the static helpers for
 * headers, pieces, body lines and masking directly and compare what they return. Input comes from
 * two small builders, one for JSON text and one for a reply with a text body.
 */
#include "core/log.h"
#include "support/log_capture.h"
#include "data/logging_interceptor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace corvanta;

using corvanta::test::LogCapture;

namespace {

// JSON text written with single quotes, so that it reads without escapes.
QString json(const char *text) {
    // Every single quote is replaced, so a text that must keep an apostrophe, such as "It's" in
    // maskText_data, is written with escaped double quotes instead. A backslash passes through:
    // \\' in the source becomes \" in the JSON text.
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"'));
}

// Method and path are fixed, so a reply line ends in "POST /api/login" whatever the status. The
// message stays "OK" even for 404, and the expected lines hold the number alone.
HttpReply textReply(const QString &body, int status = 200) {
    HttpReply reply;
    reply.statusCode = status;
    reply.statusMessage = QStringLiteral("OK");
    reply.method = QStringLiteral("POST");
    reply.path = QStringLiteral("/api/login");
    reply.data.text = body;
    return reply;
}

} // namespace

// Qt Test runs the private slots as tests. A slot with a _data partner runs once per row of that
// table, and QFETCH reads the columns by name and type, so a renamed or retyped column must change
// in both places.
class TestLoggingInterceptor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void requestLines() {
        LogCapture capture;
        HttpRequest request{QStringLiteral("POST"), QStringLiteral("/api/login"),
                            {{QStringLiteral("Content-Type"), QStringLiteral("application/json")},
                             {QStringLiteral("Authorization"), QStringLiteral("Bearer secret-token")}}};
        LoggingInterceptor().onRequest(request);
        // The whole header value is masked, the word "Bearer" included. The full list is compared,
        // so an additional line would fail the test as well.
        QCOMPARE(capture.lines(), (QStringList{QStringLiteral("--> POST /api/login"),
                                             QStringLiteral("Headers: {Content-Type: application/json, Authorization: ********}"),
                                             QStringLiteral("<-- END HTTP")}));
    }

    void headersKeepOrderAndMaskAnyCase() {
        // The name is in lower case and nothing follows "Bearer ", yet the value is masked.
        // X-Extra stands first so that sorting the headers by name would show up as a changed
        // order.
        const HttpHeaders headers{{QStringLiteral("X-Extra"), QStringLiteral("1")},
                                  {QStringLiteral("authorization"), QStringLiteral("Bearer ")},
                                  {QStringLiteral("Content-Type"), QStringLiteral("application/json")}};
        QCOMPARE(LoggingInterceptor::headersText(headers),
                 QStringLiteral("{X-Extra: 1, authorization: ********, Content-Type: application/json}"));
    }

    void responseBodyPieces_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<int>>("pieceLengths");
        // An empty body still gives one piece, of length 0, so its log entry has three lines like
        // that of a short body.
        QTest::newRow("empty") << 0 << QList<int>{0};
        QTest::newRow("one") << 1 << QList<int>{1};
        QTest::newRow("199") << 199 << QList<int>{199};
        QTest::newRow("200") << 200 << QList<int>{200};
        QTest::newRow("201") << 201 << QList<int>{200, 1};
        // An exact multiple of 200 must not leave an empty piece at the end.
        QTest::newRow("400") << 400 << QList<int>{200, 200};
        QTest::newRow("401") << 401 << QList<int>{200, 200, 1};
    }

    void responseBodyPieces() {
        QFETCH(int, length);
        QFETCH(QList<int>, pieceLengths);
        // Every character differs from its neighbours, so a lost or doubled
        // character shows.
        QString body;
        // The letters repeat every 26 and 200 is not a multiple of 26, so the second piece starts
        // in mid-alphabet: 200 % 26 is 18, the letter s.
        for (int i = 0; i < length; ++i)
            body += QChar(u'a' + i % 26);
        LogCapture capture;
        LoggingInterceptor().onResponse(textReply(body, 201));
        // The two added lines are the opening and the closing one: a body of 401 gives 3 pieces
        // and 5 lines. A failed QCOMPARE leaves the function, so the indexing below stays in
        // range.
        QCOMPARE(capture.lines().size(), pieceLengths.size() + 2);
        QCOMPARE(capture.lines().first(), QStringLiteral("<-- 201 POST /api/login"));
        QCOMPARE(capture.lines().last(), QStringLiteral("<-- END HTTP"));
        const QStringList pieces = capture.lines().mid(1, pieceLengths.size());
        for (int i = 0; i < pieceLengths.size(); ++i)
            QCOMPARE(pieces[i].size(), pieceLengths[i]);
        QCOMPARE(pieces.join(QString()), body);
    }

    void piecesCountUtf16CodeUnits() {
        // 150 letters that take two UTF-16 code units each.
        QString body;
        // 150 characters make 300 code units, hence pieces of 200 and 100; counted as characters
        // they would fit into one piece. The cut at 200 falls after the 100th character, between
        // two pairs.
        for (int i = 0; i < 150; ++i)
            body += QString::fromUtf8("\xF0\x9F\x98\x80");
        const QStringList pieces = LoggingInterceptor::pieces(body);
        QCOMPARE(pieces.size(), 2);
        QCOMPARE(pieces[0].size(), 200);
        QCOMPARE(pieces[1].size(), 100);
    }

    // A body is logged up to 64 KiB; one more line tells how much was left.
    void longBodiesAreCut_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("loggedLength");
        QTest::addColumn<QString>("lastLine"); // "" when nothing is left out
        QTest::newRow("exactly 64 KiB") << QString(65536, QLatin1Char('a')) << 65536 << QString();
        QTest::newRow("one more") << QString(65537, QLatin1Char('a')) << 65536 << QStringLiteral("(1 characters left out)");
        // 1048576 - 65536 leaves 983040 characters out.
        QTest::newRow("a megabyte") << QString(1 << 20, QLatin1Char('a')) << 65536
                                    << QStringLiteral("(%1 characters left out)").arg((1 << 20) - 65536);
        // A character outside the BMP across the cut is not split in two.
        QTest::newRow("surrogate pair at the cut") << QString(65535, QLatin1Char('a')) + QStringLiteral("\U0001F600") + QStringLiteral("b")
                                                   << 65535 << QStringLiteral("(3 characters left out)");
    }
    void longBodiesAreCut() {
        QFETCH(QString, body);
        QFETCH(int, loggedLength);
        QFETCH(QString, lastLine);
        HttpBody text;
        text.text = body;
        QStringList lines = LoggingInterceptor::bodyLines(text);
        // The notice is taken off the list first, so that the join below holds body text only. In
        // the row without a notice, an unexpected one would make that join differ from the body.
        if (!lastLine.isEmpty())
            QCOMPARE(lines.takeLast(), lastLine);
        QCOMPARE(lines.join(QString()), body.left(loggedLength));
        // std::as_const keeps the loop from detaching the shared list.
        for (const QString &line : std::as_const(lines))
            QVERIFY(line.size() <= LoggingInterceptor::kPieceLength);
    }

    void maskText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("login reply")
            << json("[{'token':'abc.def','success':'1','username':'demo','password':'p@ss','email':'a@b.c'}]")
            << json("[{'token':'********','success':'1','username':'demo','password':'********','email':'a@b.c'}]");
        // White space around the colon, the comma and the braces comes back as it was, so the text
        // has to be masked in place and not parsed and written anew.
        QTest::newRow("white space kept") << "{ \"token\" :\t\"abc\" ,\n  \"x\" : 1 }"
                                          << "{ \"token\" :\t\"********\" ,\n  \"x\" : 1 }";
        QTest::newRow("nested at depth") << json("{'a':{'b':[{'PrivateKey':'k1'},[{'password':'p'}]]},'c':'d'}")
                                         << json("{'a':{'b':[{'PrivateKey':'********'},[{'password':'********'}]]},'c':'d'}");
        QTest::newRow("credentials") << json("{'message':'success','PrivateKey':'aGVsbG8=','PublicKey':'cHVi'}")
                                     << json("{'message':'success','PrivateKey':'********','PublicKey':'cHVi'}");
        // A value of whatever type becomes the quoted mask. The brace inside the text '}' must not
        // end the object early, and both members named token are masked although the name occurs
        // twice.
        QTest::newRow("non-string values")
            << json("{'token':12345,'password':null,'PrivateKey':{'a':'}','b':[1,2]},'x':[1],'token':true}")
            << json("{'token':'********','password':'********','PrivateKey':'********','x':[1],'token':'********'}");
        QTest::newRow("list value") << json("{'token':['a',{'b':']'}] , 'y':2}") << json("{'token':'********' , 'y':2}");
        // The escaped quote does not end the value. The escaped backslash before the closing quote
        // does not escape that quote, so the member n is still read as a member.
        QTest::newRow("escapes inside the value") << json("{'password':'a\\'b\\\\','n':'v'}") << json("{'password':'********','n':'v'}");
        QTest::newRow("escaped member name") << json("{'pass\\u0077ord':'x'}") << json("{'pass\\u0077ord':'********'}");
        // The quotes around the inner token are escaped and so belong to the note's text. The name
        // token2 shows that a name has to match as a whole.
        QTest::newRow("name inside a text value") << json("{'note':'\\'token\\':\\'x\\'','token2':'y'}")
                                                  << json("{'note':'\\'token\\':\\'x\\'','token2':'y'}");
        QTest::newRow("a value equal to a name") << json("{'kind':'token','v':'w'}") << json("{'kind':'token','v':'w'}");
        // Unlike the name of the Authorization header, JSON names match only in the exact case.
        QTest::newRow("names are case-sensitive") << json("{'Token':'x','privatekey':'y'}") << json("{'Token':'x','privatekey':'y'}");
        QTest::newRow("other letters kept") << json("{'name':'Zoë ☃','token':'tök'}")
                                            << json("{'name':'Zoë ☃','token':'********'}");
        QTest::newRow("empty value") << json("{'token':''}") << json("{'token':'********'}");
        // Without a closing quote the mask runs to the end of the text, and no quote is added.
        QTest::newRow("unterminated value") << json("{'token':'abc") << json("{'token':'********");
        QTest::newRow("not json") << "Internal error: token expired" << "Internal error: token expired";
        QTest::newRow("empty") << "" << "";
        // A pair is masked wherever it stands, whatever came before it.
        QTest::newRow("after an odd number of quotes") << "It's a \"quote {\"token\":\"abc\"}"
                                                       << "It's a \"quote {\"token\":\"********\"}";
        // Pairing quotes from the start would take [{ for a text here and leave token outside of
        // one. The rows with stray quotes check that the search does not depend on such pairing.
        QTest::newRow("one stray quote before a login reply") << "\"[{\"token\":\"abc\",\"success\":\"1\"}]"
                                                               << "\"[{\"token\":\"********\",\"success\":\"1\"}]";
        QTest::newRow("three quotes before") << "\"\"\" {\"password\": \"pw\"}" << "\"\"\" {\"password\": \"********\"}";
        QTest::newRow("a pair in prose") << "error: \"token\": \"abc\" expired" << "error: \"token\": \"********\" expired";
        QTest::newRow("an unclosed quote in prose, then a pair") << "say \"hi, {\"PrivateKey\":\"k==\"} bye"
                                                                 << "say \"hi, {\"PrivateKey\":\"********\"} bye";
        QTest::newRow("broken JSON, no closing brace") << "{\"a\":1,\"PrivateKey\":\"k\"" << "{\"a\":1,\"PrivateKey\":\"********\"";
        QTest::newRow("escaped quote in an earlier value") << "{\"x\":\"a\\\"b\",\"token\":\"t\"}" << "{\"x\":\"a\\\"b\",\"token\":\"********\"}";
        QTest::newRow("nested value after stray quotes") << "\" \" {\"a\":{\"PrivateKey\":{\"k\":\"v\"}}}"
                                                         << "\" \" {\"a\":{\"PrivateKey\":\"********\"}}";
        QTest::newRow("escaped name after a stray quote") << "\" {\"tok\\u0065n\":\"x\"}" << "\" {\"tok\\u0065n\":\"********\"}";
        QTest::newRow("number value after a stray quote") << "\" {\"token\":42,\"b\":1}" << "\" {\"token\":\"********\",\"b\":1}";
        QTest::newRow("two pairs, the second after a quote") << "{\"token\":\"a\"} \" {\"password\":\"b\"}"
                                                             << "{\"token\":\"********\"} \" {\"password\":\"********\"}";
        // The name counts only when a colon follows it, so this text stays as it is.
        QTest::newRow("a secret name without a colon") << "\" \"token\" is \"here\"" << "\" \"token\" is \"here\"";
        // Found by fuzzing: an unclosed value ends at the next pair's first quote.
        QTest::newRow("unclosed value before a pair") << "{\"token\":\"a {\"token\":\"s\"}"
                                                      << "{\"token\":\"********\"token\":\"********\"}";
        // Any of the 300 quotes could open a name, and none of them may hide the real pair behind
        // them.
        QTest::newRow("many quotes, then a pair") << QString(300, QLatin1Char('"')) + "{\"token\":\"s\"}"
                                                  << QString(300, QLatin1Char('"')) + "{\"token\":\"********\"}";
    }

    void maskText() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(LoggingInterceptor::maskJsonText(text), expected);
    }

    void decodedBodyIsCompactAndMasked_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("expected");
        const QJsonObject location{{"host_ip", "10.0.0.1"}, {"host_name", "de-1"}};
        QTest::newRow("object") << QJsonValue(QJsonObject{{"locations", QJsonArray{location}}})
                                << json("{'locations':[{'host_ip':'10.0.0.1','host_name':'de-1'}]}");
        // QJsonObject keeps its members sorted by name, so the expected text starts with inner
        // although token is given first. The number 7 and the null are masked like texts.
        QTest::newRow("secrets at depth")
            << QJsonValue(QJsonArray{QJsonObject{{"token", "t"}, {"inner", QJsonObject{{"PrivateKey", 7}}}, {"password", QJsonValue()}}})
            << json("[{'inner':{'PrivateKey':'********'},'password':'********','token':'********'}]");
        QTest::newRow("text") << QJsonValue("plain words") << "plain words";
        // A text value that holds JSON is masked as text: the space after the comma stays, while
        // the object row above comes out compact. Plain text is logged without quotes around it.
        QTest::newRow("json given as text") << QJsonValue(json("{'token':'t', 'a':1}")) << json("{'token':'********', 'a':1}");
        QTest::newRow("number") << QJsonValue(42) << "42";
        QTest::newRow("fraction") << QJsonValue(1.5) << "1.5";
        QTest::newRow("boolean") << QJsonValue(true) << "true";
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "null";
    }

    void decodedBodyIsCompactAndMasked() {
        QFETCH(QJsonValue, value);
        QFETCH(QString, expected);
        HttpBody body;
        // The flag makes json the source of the body; text is left unset, so the expected output
        // can come only from the value.
        body.decoded = true;
        body.json = value;
        QCOMPARE(LoggingInterceptor::bodyText(body), expected);
    }

    void loginReplyLogIsMasked() {
        // The characters + & = in the password must not end the masked part early. The e-mail is
        // not masked.
        const QString body = json("[{'token':'tok-123456','success':'1','password':'hunter2+&=','email':'demo@corvanta.test'}]");
        LogCapture capture;
        LoggingInterceptor().onResponse(textReply(body));
        QCOMPARE(capture.lines(), (QStringList{
                                    QStringLiteral("<-- 200 POST /api/login"),
                                    json("[{'token':'********','success':'1','password':'********','email':'demo@corvanta.test'}]"),
                                    QStringLiteral("<-- END HTTP")}));
    }

    void errorLines() {
        LogCapture capture;
        const LoggingInterceptor interceptor;
        const HttpRequest request{QStringLiteral("POST"), QStringLiteral("/api/x"), {}};
        HttpReply notFound = textReply(QStringLiteral("nope"), 404);
        // textReply sets /api/login, so the path is brought in line with the request's before both
        // go into the failure.
        notFound.path = request.path;
        interceptor.onError(HttpFailure(HttpFailure::Kind::badResponse, request, notFound));
        // Without a reply there is no status code, and the line says null in its place. Neither
        // failure logs a body or an END line.
        interceptor.onError(HttpFailure(HttpFailure::Kind::connectionTimeout, request, std::nullopt));
        QCOMPARE(capture.lines(), (QStringList{QStringLiteral("ERROR[404] => PATH: /api/x"),
                                             QStringLiteral("ERROR[null] => PATH: /api/x")}));
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestLoggingInterceptor)
#include "test_logging_interceptor.moc"
