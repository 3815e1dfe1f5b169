#pragma once
// Sending plays to the score service: the query of one play, the request address, and a
// run that sends a list of plays one after the other, each with up to two tries, over the
// platform's HTTP transfer.
#include "net/HttpTransfer.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <functional>
#include <vector>

namespace net {

// The values of one play as the service takes them.
struct PlayValues {
    QString email;
    long playerKey = 0;
    QString playerName;
    QString gameName;
    long score = 0, points = 0;
    QDateTime timestamp;
    long seconds = 0;
    bool award = false;
    long level = 0, mode = 0;
    long workout = 0;
    QDate workoutDate;   // null when the play has no workout or it is not found
};

// Keys E, PK, PN, GN, SC, PT, TS, TM, AW, LV, MO, WO, WT in this order; every value
// percent-encoded as UTF-8. `dateSeparator` joins the workout's date (day first); the
// dialog passes the one of the user's regional settings (kel::LocaleDateSeparator).
QString PlayQuery(const PlayValues &v, const QString &dateSeparator);

// The request address: the service's base address, "submit.asp?" and the query. A base
// that is not an http or https address gives an invalid URL.
QUrl SubmitUrl(const QString &baseAddress, const QString &query);

// One play to send: its query, and what to do once the service took it (mark and save).
struct UploadJob {
    QString query;
    std::function<void()> accepted;
};

// Sends jobs in order. A job counts as sent only when the answer to its own request has
// the status 200; any other outcome is tried once more, and a second failure ends the run.
class UploadRun : public QObject {
    Q_OBJECT
public:
    UploadRun(const QString &baseAddress, QObject *parent = nullptr);
    void SetTimeout(int milliseconds) { m_Transfer.SetTimeout(milliseconds); }
    void Start(std::vector<UploadJob> jobs);
    // Stops before the next job and drops a running request; no signal follows.
    void Cancel();
    bool Running() const { return m_Running; }

signals:
    // Job n (1-based) of total is being sent.
    void Progress(int n, int total);
    // The run ended: error is empty when every job was sent, else the last try's error.
    void Finished(const QString &error);

private:
    void SendCurrent();
    void OnTransferFinished();
    void Next();

    QString m_Base;
    HttpTransfer m_Transfer;
    std::vector<UploadJob> m_Jobs;
    std::size_t m_Index = 0;
    int m_Tries = 0;
    bool m_Running = false;
};

} // namespace net
