#pragma once
// The skins that fit the screen, found once when the catalogue is made: every folder of
// the installation's "skins" folder, in order of folder name, whose settings and menu
// faces can be read and whose frame holds its game area. Keys (the folder names) compare without regard to case.
#include "presentation/CSkin.h"

#include <QSizeF>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>

class colSkin {
public:
    // The installation's skins for the primary screen.
    colSkin();
    // The skins of a folder for a screen of the given size in pixels.
    colSkin(const QString &skinsFolder, std::optional<QSizeF> screenPixels);

    int Count() const { return int(m_skins.size()); }
    // By 1-based position; an absent position raises error 5.
    std::shared_ptr<CSkin> Item(int position) const;
    // By name; an absent name raises error 5.
    std::shared_ptr<CSkin> Item(const QString &name) const;
    bool Contains(const QString &name) const;
    void Remove(int position);
    void Remove(const QString &name);

    // The skin folders left out because they cannot be used, with why (naming the file and
    // the key), in folder order. Skins that only need a larger screen are not among them.
    struct Refusal {
        QString skin;
        QString reason;
    };
    const QVector<Refusal> &Refused() const { return m_refused; }

    auto begin() const { return m_skins.begin(); }
    auto end() const { return m_skins.end(); }

private:
    void LoadSkins(const QString &skinsFolder, std::optional<QSizeF> screenPixels);
    int IndexOf(const QString &name) const;
    QVector<std::shared_ptr<CSkin>> m_skins;
    QVector<Refusal> m_refused;
};
