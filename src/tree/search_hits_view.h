#pragma once
// The list of search hits: a model over the compact hits (a row is made
// only when the view shows it, so a million hits cost their bytes, not an
// item each) and a flat list view on it with the tree's keys: no
// find-by-typing, Home and End swallowed.

#include "storage/hit_place.h"
#include "storage/row_id.h"
#include "storage/search_hits.h"

#include <QAbstractListModel>
#include <QHash>
#include <QListView>
#include <QSet>

#include <functional>

class TSearchHitsModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Where a hit is: its path, and for a body hit the line with the text.
    enum Role {
        PathRole = Qt::UserRole + 1, // QString; invalid until read
        LineRole,                    // QString; empty for title hits
        MarkRole,                    // QPoint(start, length) of the text in the line; (-1, 0): none
    };
    // Reads where a hit is (on this thread, outside any paint).
    using PlaceSource = std::function<mp::HitPlace(const mp::SearchHits &hits, int hit)>;

    explicit TSearchHitsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const mp::SearchHits &hits() const { return m_hits; }
    // Adds `count` hits of `from` from `first` on, as one insertion.
    void appendHits(const mp::SearchHits &from, int first, int count);
    // Forgets every hit and gives the memory they took back to the system.
    void clearHits();

    // Places are read for the rows the view asks for, shortly after it asks
    // (a paint never runs a statement), and only a few hundred are kept.
    void setPlaceSource(const PlaceSource &source) { m_placeSource = source; }
    // Places read since the hits were last cleared.
    int placesRead() const { return m_placesRead; }
    static constexpr int KeptPlaces = 1000;

private:
    const mp::HitPlace *knownPlace(int hit) const;
    void readWantedPlaces();

    mp::SearchHits m_hits;
    PlaceSource m_placeSource;
    mutable QHash<int, mp::HitPlace> m_places;
    mutable QSet<int> m_wanted;
    mutable bool m_readScheduled = false;
    quint64 m_generation = 0; // bumped when the hits are cleared
    int m_placesRead = 0;
};

class TSearchHitsView : public QListView {
    Q_OBJECT
public:
    explicit TSearchHitsView(QWidget *parent = nullptr);

    TSearchHitsModel *hitsModel() const { return m_model; }
    int hitCount() const { return m_model->rowCount(); }
    QString hitTitle(int hit) const { return m_model->hits().title(hit); }
    // The hit's row (body-search hits); 0 for title hits, which stand for
    // every row of their title.
    mp::RowId hitRow(int hit) const { return m_model->hits().aid(hit); }
    bool hitHasRow(int) const { return m_model->hits().hasRows(); }
    // The first hit with exactly this title, or -1.
    int findHit(const QString &title) const;

    // The current hit (-1: none); setting it selects it, -1 clears both.
    int currentHit() const;
    void setCurrentHit(int hit);
    // The selected hit: the current one when it is selected, else the
    // selected one; -1 without a selection.
    int selectedHit() const;

    void keyboardSearch(const QString &) override {}

signals:
    // The current hit changed (-1: none). Not sent while signals are blocked.
    void currentHitChanged(int hit);
    void hitClicked(int hit);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // A right click on a hit chooses it as a left click does, so the pop-up
    // menu acts on it; over empty space it keeps the chosen hit.
    void mousePressEvent(QMouseEvent *event) override;

private:
    TSearchHitsModel *m_model;
};
