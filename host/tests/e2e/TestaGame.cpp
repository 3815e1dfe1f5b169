// A small game plug-in for the end-to-end test: it starts, reports progress, answers its
// score and ends itself when the test asks it to, all through the framework object.
#include "com/ComServer.h"
#include "kelvara/GameInterface.h"

#include <QStringList>
#include <QWidget>

// Each command the host sends is appended to m_words before it is handled, so Words() gives the
// order of calls. "start" takes the level from info1, asks the framework for the game folder and
// the rounds setting in the config section, and reports progress 50. "score" always answers 75.5,
// and every other command gets an empty QVariant. Finish() sends "gameover", so setQuorraFrameWork
// must have been called first; m_framework starts null.
class GameArea : public QWidget, public IGameArea {
    Q_OBJECT
    Q_INTERFACES(IGameArea)
public:
    explicit GameArea(QWidget *parent) : QWidget(parent) {}

    void setQuorraFrameWork(IQuorraFramework *framework) override { m_framework = framework; }

    QVariant Message(const QString &command, QVariant &info1, QVariant &) override
    {
        m_words << command;
        if (command == QLatin1String("start")) {
            m_level = info1.toInt();
            m_path = m_framework->Message(QStringLiteral("gamepath"), 0, 0).toString();
            m_rounds = m_framework->Message(QStringLiteral("getsetting"), QStringLiteral("config"),
                                            QStringLiteral("rounds")).toString();
            m_framework->Message(QStringLiteral("progress"), 50, 0);
        } else if (command == QLatin1String("score")) {
            return 75.5;
        }
        return QVariant();
    }

    Q_INVOKABLE void Finish() { m_framework->Message(QStringLiteral("gameover"), 0, 0); }
    Q_INVOKABLE QStringList Words() const { return m_words; }
    Q_INVOKABLE int Level() const { return m_level; }
    Q_INVOKABLE QString Path() const { return m_path; }
    Q_INVOKABLE QString Rounds() const { return m_rounds; }

private:
    IQuorraFramework *m_framework = nullptr;
    QStringList m_words;
    int m_level = 0;
    QString m_path;
    QString m_rounds;
};

// Registers GameArea as the component the host loads under the name "Testa".
KELVARA_COM_SERVER("Testa", KELVARA_COM_CLASS(GameArea))

#include "TestaGame.moc"
