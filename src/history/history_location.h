#pragma once
// Where the history lives, chosen the same way by the client and by
// tarnek-history: `--history FILE|URL` on the command line, else the
// setting "history/location", else history.sqlite in the client's data
// folder. A URL postgresql://user[:password]@host[:port]/dbname[?k=v&…]
// (or postgres://) names a PostgreSQL server; the password comes from the
// URL or from PGPASSWORD; query items go to the server connection as they
// are (sslmode=require, connect_timeout=…). Anything else is a file.
#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineOption;

namespace history {

enum class Backend { SQLite, PostgreSQL };

struct Location {
    Backend backend = Backend::SQLite;
    QString file; // SQLite
    QString host; // PostgreSQL
    int port = 5432;
    QString user;
    QString password;
    QString database;
    QString options; // "key=value;key=value"

    // For messages: the file, or the URL without its password.
    QString display() const;
};

// The client's organisation and application names: the data folder
// (<data>/Tarnek/TARNEK İNTERAKTİF) follows them, so the command-line tool
// takes them too. The client's settings live in the file named
// kClientSettingsName under the organisation.
inline constexpr char kClientOrganizationName[] = "Tarnek";
inline constexpr char kClientApplicationName[] = "TARNEK İNTERAKTİF";
inline constexpr char kClientSettingsName[] = "tarnek-client";
inline constexpr char kSettingsKey[] = "history/location";

std::optional<Location> parseLocation(const QString &text, QString *error = nullptr);
QString defaultHistoryFile();
// The value of --history FILE|URL or --history=FILE|URL in raw arguments.
std::optional<QString> historyArgument(const QStringList &arguments);
// The option for a QCommandLineParser.
QCommandLineOption historyOption();
// The command line's value first, then the setting's, then the default
// file; nothing (with the reason) when the chosen text is no location.
std::optional<Location> resolveLocation(const std::optional<QString> &commandLine,
                                        const QString &setting, QString *error = nullptr);
// The setting as the client's settings file holds it.
QString settingLocation();

} // namespace history
