// Root of every topology entity of the Voronoi diagram and of the quasi-triangulation: an id and a
// deletion mark. Edits mark entities deleted; the owning core frees them when it purges.
#pragma once

class TopologicalEntity {
public:
    explicit TopologicalEntity(int id = 0) : m_id(id), m_deleted(false) {}
    virtual ~TopologicalEntity() = default;

    TopologicalEntity& operator=(const TopologicalEntity&) = delete;

    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }
    bool isDeleted() const { return m_deleted; }
    void setDeleted(bool deleted) { m_deleted = deleted; }

protected:
    TopologicalEntity(const TopologicalEntity&) = default;

private:
    int m_id;
    bool m_deleted;
};
