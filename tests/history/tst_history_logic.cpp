// The history's pure parts: a register row as quantities (from the register
// map, converted as the displays convert), the location of the database,
// times in and out, and the reduction of a series to chart columns.
#include "decimation.h"
#include "history_location.h"
#include "quantities.h"
#include "time_text.h"

#include <QDateTime>
#include <QTest>

#include <cmath>
#include <ctime>

using namespace history;

Q_DECLARE_METATYPE(history::RegisterRange)

using Registers = QMap<int, double>;
using Values = QMap<QString, double>;

class TstHistoryLogic : public QObject {
    Q_OBJECT
private slots:
    void registerValues_data();
    void registerValues();
    void everyMapQuantityIsNamed();
    void energyAndMeter();
    void locations_data();
    void locations();
    void times_data();
    void times();
    void formatterAgreesWithZone();
    void decimation_data();
    void decimation();
};

void TstHistoryLogic::registerValues_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Registers>("registers");
    QTest::addColumn<RegisterRange>("range");
    QTest::addColumn<Values>("expected");
    QTest::addColumn<QStringList>("absent");
    const RegisterRange all;
    const double counter = 65536.0 * 10 / 3600000; // middle register 1, CT 10
    QTest::newRow("relay: CT on currents, cos in thousandths")
        << 2 << Registers{{0, 40}, {2, 2304}, {5, 2500}, {17, 977}, {20, 980}} << all
        << Values{{"ct_ratio", 40}, {"V1", 230.4}, {"I1", 100}, {"cos1", 0.977}, {"cos_total", 0.98}}
        << QStringList{"V2", "I2", "f"};
    QTest::newRow("analyser: cos in hundredths, ratio at 30")
        << 1 << Registers{{0, 1}, {17, 97}, {30, 12}, {48, 31}} << all
        << Values{{"cos1", 0.97}, {"ratio_ind_L1", 12}, {"temp", 31}} << QStringList{"f"};
    QTest::newRow("no CT yet: nothing that needs it")
        << 2 << Registers{{2, 2304}, {5, 2500}} << all << Values{{"V1", 230.4}} << QStringList{"I1", "ct_ratio"};
    QTest::newRow("signed reactive power") << 2 << Registers{{0, 2}, {11, 65536 - 1000}} << all
                                           << Values{{"Q1", -2.0}} << QStringList{};
    QTest::newRow("relay counters with CT and their ratios")
        << 2 << Registers{{0, 10}, {90, 0}, {91, 2}, {92, 0}, {93, 0}, {94, 1}, {95, 0}, {96, 0}, {97, 0}, {98, 65535}}
        << all
        << Values{{"E_active", 2 * counter}, {"E_ind", counter}, {"ratio_E_ind", 50},
                  {"E_cap", 65535.0 * 10 / 3600000}, {"ratio_E_cap", 65535.0 / 2 / 65536 * 100}}
        << QStringList{};
    QTest::newRow("counter without its high part: nothing")
        << 2 << Registers{{0, 10}, {91, 1}, {92, 0}} << all << Values{} << QStringList{"E_active"};
    QTest::newRow("range: only what the answer brought")
        << 2 << Registers{{0, 40}, {2, 2304}, {30, 500}, {31, 25}} << RegisterRange{30, 124}
        << Values{{"f", 50}, {"temp", 25}} << QStringList{"V1", "ct_ratio"};
    QTest::newRow("relay steps switched in: 1, 3 and 17")
        << 2 << Registers{{44, 1}, {45, 5}} << all << Values{{"steps_on", 3}} << QStringList{};
    QTest::newRow("analyser steps: bits of 50")
        << 1 << Registers{{50, 0xFFFF}} << all << Values{{"steps_on", 12}} << QStringList{};
    QTest::newRow("step power and tan φ read-back")
        << 1 << Registers{{0, 30}, {161, 500}, {129, 65535}} << all
        << Values{{"step1_L1", 1.5}, {"set_tan_phi", -1}} << QStringList{};
    QTest::newRow("harmonics") << 0 << Registers{{300, 2300}, {301, 65536 - 50}, {399, 1234}} << all
                               << Values{{"H_V1_1", 230}, {"H_V1_3", 5}, {"THD_I1", 1.234}} << QStringList{};
}

void TstHistoryLogic::registerValues()
{
    QFETCH(int, kind);
    QFETCH(Registers, registers);
    QFETCH(RegisterRange, range);
    QFETCH(Values, expected);
    QFETCH(QStringList, absent);
    std::vector<double> row(402, -1.0);
    for (auto it = registers.cbegin(); it != registers.cend(); ++it)
        row[size_t(it.key())] = it.value();
    Values got;
    for (const QuantityValue &v : history::registerValues(row, kind, range)) {
        QVERIFY2(!got.contains(v.key), qPrintable(v.key));
        got.insert(v.key, v.value);
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QVERIFY2(got.contains(it.key()), qPrintable(it.key()));
        QVERIFY2(std::fabs(got.value(it.key()) - it.value()) < 1e-9,
                 qPrintable(QStringLiteral("%1 = %2").arg(it.key()).arg(got.value(it.key()), 0, 'g', 17)));
    }
    for (const QString &key : absent)
        QVERIFY2(!got.contains(key), qPrintable(key));
}

void TstHistoryLogic::everyMapQuantityIsNamed()
{
    // A rule added to the register map without a name here would be
    // recorded under its widget's name: every key has a label and differs
    // from the target names.
    for (int kind : {0, 2}) {
        const QStringList keys = registerQuantityKeys(kind);
        QVERIFY(keys.size() > 150);
        for (const QString &key : keys) {
            const QuantityInfo info = quantityInfo(key);
            QVERIFY2(info.label != key, qPrintable(key));
        }
    }
    QCOMPARE(quantityForTarget(QStringLiteral("akm2")).key, QStringLiteral("I2"));
    QCOMPARE(quantityForTarget(QStringLiteral("kapboluak_top")).label, QStringLiteral("Kapasitif / aktif güç oranı Σ"));
    QCOMPARE(quantityInfo(QStringLiteral("ratio_cap_total")).label, QStringLiteral("Kapasitif / aktif güç oranı Σ"));
    QCOMPARE(quantityInfo(QStringLiteral("C3_S")).key, QStringLiteral("C3_S")); // a target is no key
    QCOMPARE(quantityInfo(QStringLiteral("step3_L2")).unit, QStringLiteral("kVAr"));
}

void TstHistoryLogic::energyAndMeter()
{
    const auto values = energyValues({100, 200, 1000, 1100, 50, 66, 0, 12});
    QMap<QString, QList<std::pair<qint64, double>>> by;
    for (const TimedValue &v : values)
        by[v.key].append({v.t, v.value});
    QCOMPARE(by.value("counter_A"), (QList<std::pair<qint64, double>>{{100, 1000}, {200, 1100}}));
    QCOMPARE(by.value("ratio_ind"), (QList<std::pair<qint64, double>>{{200, 16}}));
    QCOMPARE(by.value("band_ind"), (QList<std::pair<qint64, double>>{{200, 1}})); // KRİTİK
    QCOMPARE(by.value("band_cap"), (QList<std::pair<qint64, double>>{{200, 2}})); // ALARM

    const auto meter = meterValues({1.5, std::nullopt, 2, std::nullopt, std::nullopt, 7});
    QCOMPARE(meter.size(), size_t(3));
    QCOMPARE(meter[2].key, QStringLiteral("meter_T3"));
    QCOMPARE(readoutNumber(u"001234.567"), std::optional<double>(1234.567));
    QCOMPARE(readoutNumber(u" 42 "), std::optional<double>(42));
    for (const char *bad : {"", ".", "1.2.3", "12,5", "1e5", "-3", "nan"})
        QVERIFY2(!readoutNumber(QString::fromLatin1(bad)), bad);
}

void TstHistoryLogic::locations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("expected"); // backend host port user password database options
    QTest::newRow("file") << "/tmp/x/h.sqlite" << true
                          << QStringList{"sqlite", "", "5432", "", "", "", "", "/tmp/x/h.sqlite"};
    QTest::newRow("url with everything")
        << "postgresql://op%C3%A7:p%40ss@db.local:6543/tarnek?sslmode=require" << true
        << QStringList{"pg", "db.local", "6543", "opç", "p@ss", "tarnek", "sslmode=require;connect_timeout=5", ""};
    QTest::newRow("short scheme, default port, own timeout")
        << "postgres://u@h/d?connect_timeout=2" << true
        << QStringList{"pg", "h", "5432", "u", "env-secret", "d", "connect_timeout=2", ""};
    QTest::newRow("no database") << "postgresql://u@h:5432/" << false << QStringList{};
    QTest::newRow("no host") << "postgresql:///d" << false << QStringList{};
    QTest::newRow("option that would end the item") << "postgresql://h/d?sslmode=a%20b" << false << QStringList{};
    QTest::newRow("empty") << "  " << false << QStringList{};
}

void TstHistoryLogic::locations()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QStringList, expected);
    qputenv("PGPASSWORD", "env-secret");
    QString error;
    const auto loc = parseLocation(text, &error);
    QCOMPARE(bool(loc), valid);
    if (!valid) {
        QVERIFY(!error.isEmpty());
        return;
    }
    const QStringList got{loc->backend == Backend::SQLite ? "sqlite" : "pg", loc->host, QString::number(loc->port),
                          loc->user, loc->password, loc->database, loc->options, loc->file};
    QCOMPARE(got, expected);
    QVERIFY(!loc->display().contains(u"p@ss") && !loc->display().contains(u"secret"));
    QCOMPARE(historyArgument({"client", "--history", "a", "x"}), std::optional<QString>("a"));
    QCOMPARE(historyArgument({"client", "--history=b"}), std::optional<QString>("b"));
    QCOMPARE(historyArgument({"client", "--history"}), std::nullopt);
}

void TstHistoryLogic::times_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("utcMs"); // -1: refused; 0: local 2026-12-01 00:00
    const qint64 midnightUtc = QDateTime(QDate(2026, 12, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    QTest::newRow("zone Z") << "2026-12-01T00:00:00Z" << midnightUtc;
    QTest::newRow("offset") << "2026-12-01T03:00:00+03:00" << midnightUtc;
    QTest::newRow("offset without colon, milliseconds") << "2026-12-01T03:00:00.25+0300" << midnightUtc + 250;
    QTest::newRow("local date") << "2026-12-01" << qint64(0);
    QTest::newRow("local with space") << "2026-12-01 00:00" << qint64(0);
    QTest::newRow("no such day") << "2026-02-30" << qint64(-1);
    QTest::newRow("Turkish order") << "01.12.2026" << qint64(-1);
    QTest::newRow("hour 24") << "2026-12-01T24:00:00" << qint64(-1);
}

void TstHistoryLogic::times()
{
    QFETCH(QString, text);
    QFETCH(qint64, utcMs);
    const auto t = parseTime(text);
    if (utcMs < 0)
        QVERIFY(!t);
    else
        QCOMPARE(t, std::optional<qint64>(utcMs ? utcMs : QDateTime(QDate(2026, 12, 1), QTime(0, 0)).toMSecsSinceEpoch()));
    const auto month = parseMonth(QStringLiteral("2026-12"));
    QVERIFY(month);
    QCOMPARE(month->second, QDateTime(QDate(2027, 1, 1), QTime(0, 0)).toMSecsSinceEpoch());
    QVERIFY(!parseMonth(QStringLiteral("2026-13")));
}

void TstHistoryLogic::formatterAgreesWithZone()
{
    // Across a summer-time change and back, in the machine's zone and in
    // a zone with one, against QDateTime.
    for (const char *zone : {"", "Europe/Berlin", "America/St_Johns"}) {
        if (*zone)
            qputenv("TZ", zone);
        else
            qunsetenv("TZ");
        tzset();
        TimeFormatter f;
        const qint64 start = QDateTime(QDate(2026, 3, 28), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
        for (qint64 t = start - 86'400'000 * 200LL; t < start + 86'400'000LL * 220; t += 3'600'000 * 7 + 61'001) {
            const QDateTime local = QDateTime::fromMSecsSinceEpoch(t);
            const int off = local.offsetFromUtc();
            const QString expected = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
                + QStringLiteral("%1%2:%3")
                      .arg(QChar(off < 0 ? u'-' : u'+'))
                      .arg(std::abs(off) / 3600, 2, 10, QLatin1Char('0'))
                      .arg(std::abs(off) / 60 % 60, 2, 10, QLatin1Char('0'));
            QCOMPARE(QString::fromLatin1(f.format(t, true)), expected);
        }
    }
    qunsetenv("TZ");
    tzset();
}

void TstHistoryLogic::decimation_data()
{
    QTest::addColumn<QList<qint64>>("times");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<int>("columns");
    // Per column: start, tMin, tMax, min, max, n
    QTest::addColumn<QList<QList<double>>>("expected");
    QTest::newRow("two columns of 0..100") << QList<qint64>{0, 10, 20, 50, 60, 99} << QList<double>{5, 1, 9, 3, 3, 8}
                                          << 2
                                          << QList<QList<double>>{{0, 10, 20, 1, 9, 3}, {50, 50, 99, 3, 8, 3}};
    QTest::newRow("end excluded, empty column left out")
        << QList<qint64>{0, 100, 150} << QList<double>{1, 2, 3} << 4 << QList<QList<double>>{{0, 0, 0, 1, 1, 1}};
    QTest::newRow("more columns than points: uneven starts")
        << QList<qint64>{0, 33, 34, 67} << QList<double>{1, 2, 3, 4} << 3
        << QList<QList<double>>{{0, 0, 33, 1, 2, 2}, {34, 34, 34, 3, 3, 1}, {67, 67, 67, 4, 4, 1}};
    QTest::newRow("no columns") << QList<qint64>{0} << QList<double>{1} << 0 << QList<QList<double>>{};
}

void TstHistoryLogic::decimation()
{
    QFETCH(QList<qint64>, times);
    QFETCH(QList<double>, values);
    QFETCH(int, columns);
    QFETCH(QList<QList<double>>, expected);
    std::vector<Point> points;
    for (qsizetype i = 0; i < times.size(); ++i)
        points.push_back({times[i], values[i], values[i], values[i], 1});
    const auto got = decimate(points, 0, 100, columns);
    QCOMPARE(qsizetype(got.size()), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        const QList<double> e = expected[qsizetype(i)];
        QCOMPARE((QList<double>{double(got[i].t), double(got[i].tMin), double(got[i].tMax), got[i].min, got[i].max,
                                double(got[i].n)}),
                 e);
    }
    // Aggregates weigh by their counts; the line visits each extreme in
    // time order.
    const std::vector<Point> minutes{{0, 1, 2, 5, 3}, {60, 0, 10, 2, 1}};
    const auto one = decimate(minutes, 0, 120, 1);
    QCOMPARE(one[0].avg, 4.0);
    QCOMPARE(polyline(one), (QList<QPointF>{{0, 5}, {60, 0}}));
}

QTEST_GUILESS_MAIN(TstHistoryLogic)
#include "tst_history_logic.moc"
