/*
 * Builds the submit request of one play and sends a list of them in order. PlayQuery makes the
 * query text, SubmitUrl joins it to the base address, and UploadRun drives HttpTransfer one job at
 * a time. It resets the try count for each job, moves on only after a 200 answer and the job's
 * accepted callback, and ends with Finished.
 */
#include "core/ScoreUpload.h"

#include "core/DateFormat.h"

namespace net {

namespace {

QString Encode(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString PlayQuery(const PlayValues &v, const QString &dateSeparator)
{
    // The play's own date is always written with '-', unlike the workout's date.
    const QString ts = kel::NumericDate(v.timestamp.date(), QLatin1Char('-'));
    // Only the first character of the separator is used; an empty one falls back to '/'.
    const QChar separator = dateSeparator.isEmpty() ? QLatin1Char('/') : dateSeparator.at(0);
    // A play with workout 0 sends WT empty.
    const QString wt = v.workout != 0 ? kel::NumericDate(v.workoutDate, separator) : QString();
    const std::pair<const char *, QString> pairs[] = {
        {"E", v.email},
        {"PK", QString::number(v.playerKey)},
        {"PN", v.playerName},
        {"GN", v.gameName},
        {"SC", QString::number(v.score)},
        {"PT", QString::number(v.points)},
        {"TS", ts},
        {"TM", QString::number(v.seconds)},
        {"AW", v.award ? "1" : "0"},
        {"LV", QString::number(v.level)},
        {"MO", QString::number(v.mode)},
        {"WO", QString::number(v.workout)},
        {"WT", wt},
    };
    QString query;
    // Keys are joined with '&' in the table's order; only the values are percent-encoded, as the
    // keys are plain letters.
    for (const auto &[key, value] : pairs) {
        if (!query.isEmpty())
            query += '&';
        query += QLatin1String(key) + '=' + Encode(value);
    }
    return query;
}

QUrl SubmitUrl(const QString &baseAddress, const QString &query)
{
    QString base = baseAddress.trimmed();
    const QUrl probe(base, QUrl::StrictMode);
    // Bases with a query or a fragment are refused too, since "submit.asp?" is appended to the
    // text as it stands.
    if (!probe.isValid() || (probe.scheme() != "http" && probe.scheme() != "https") || probe.host().isEmpty() ||
        probe.hasQuery() || probe.hasFragment())
        return QUrl();
    if (!base.endsWith('/'))
        base += '/';
    return QUrl::fromEncoded((base + "submit.asp?" + query).toUtf8(), QUrl::StrictMode);
}

UploadRun::UploadRun(const QString &baseAddress, QObject *parent) : QObject(parent), m_base(baseAddress)
{
    connect(&m_transfer, &HttpTransfer::Finished, this, &UploadRun::OnTransferFinished);
}

void UploadRun::Start(std::vector<UploadJob> jobs)
{
    m_jobs = std::move(jobs);
    m_index = 0;
    m_running = true;
    Next();
}

void UploadRun::Cancel()
{
    m_running = false;
    m_transfer.Cancel();
}

// Reports job n of total before each send. Running out of jobs ends the run with an empty error.
void UploadRun::Next()
{
    if (!m_running)
        return;
    if (m_index >= m_jobs.size()) {
        m_running = false;
        emit Finished(QString());
        return;
    }
    m_tries = 0;
    emit Progress(int(m_index) + 1, int(m_jobs.size()));
    // Checked again because a slot on Progress may have called Cancel.
    if (m_running)
        SendCurrent();
}

void UploadRun::SendCurrent()
{
    // A base that is not a web address (none set, say) fails as the transfer's error.
    m_transfer.Get(SubmitUrl(m_base, m_jobs[m_index].query));
}

void UploadRun::OnTransferFinished()
{
    if (!m_running)
        return;
    QString error;
    if (m_transfer.ErrorCode() == 0) {
        const QString h = m_transfer.ResponseHeaders();
        if (h.startsWith("HTTP")) {
            // Characters 9 to 11 of the status line hold the code: "HTTP/1.1 200 OK" gives 200.
            if (h.mid(9, 3).toInt() == 200) {
                try {
                    if (m_jobs[m_index].accepted)
                        m_jobs[m_index].accepted();
                } catch (const std::exception &e) {
                    // Taken by the service but not recorded here: say so and stop.
                    m_running = false;
                    emit Finished(QString::fromUtf8(e.what()));
                    return;
                }
                ++m_index;
                Next();
                return;
            }
            // Any other status ends as the status line's first line, e.g. "HTTP/1.1 500 Internal
            // Server Error".
            error = h.left(h.indexOf('\n')).trimmed();
        } else {
            error = tr("Unknown error");
        }
    } else {
        error = QStringLiteral("Error: %1").arg(m_transfer.ErrorCode());
    }
    // m_tries starts at 0 for each job, so a failure is sent once more and the second failure ends
    // the run.
    if (++m_tries < 2) {
        SendCurrent();
        return;
    }
    m_running = false;
    emit Finished(error);
}

} // namespace net
