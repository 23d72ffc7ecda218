#pragma once

#include <QString>

#include <vector>

class FindKinshipPathsController;
class Person;

// One way two persons are related: the persons along it from the first to the second.
struct FoundKinshipPath
{
    QString description;
    QString kinshipName;
    std::vector<Person *> persons;
};

class FindKinshipPathsControllerDelegate
{
public:
    virtual ~FindKinshipPathsControllerDelegate() = default;
    // index -1: no path selected.
    virtual void findKinshipPathsControllerSelectedPath(FindKinshipPathsController *controller,
                                                        int index) = 0;
    virtual void findKinshipPathsControllerUpdatedPaths(FindKinshipPathsController *controller) = 0;
};

// Finds the kinship paths between two persons (at most MaximumPaths, shortest first) and keeps
// the one the user picked; its delegate (the 3D view) marks it.
class FindKinshipPathsController
{
public:
    static constexpr int MaximumPaths = 100;

    void setDelegate(FindKinshipPathsControllerDelegate *delegate) { m_delegate = delegate; }
    FindKinshipPathsControllerDelegate *delegate() const { return m_delegate; }
    // A second listener told the same, for a panel that edits the settings while it is open.
    void setFindKinshipPathsControllerConfigurationDelegate(FindKinshipPathsControllerDelegate *delegate)
    {
        m_configurationDelegate = delegate;
    }
    FindKinshipPathsControllerDelegate *configurationDelegate() const { return m_configurationDelegate; }

    Person *fromPerson() const { return m_from; }
    void setFromPerson(Person *person);
    Person *toPerson() const { return m_to; }
    void setToPerson(Person *person);
    bool onlyBloodlines() const { return m_onlyBloodlines; }
    void setOnlyBloodlines(bool only);

    const std::vector<FoundKinshipPath> &foundKinshipPaths() const { return m_paths; }
    // -1 when none is selected.
    int selectedKinshipPath() const { return m_selected; }
    void setSelectedKinshipPath(int index);
    const FoundKinshipPath *selectedPath() const;

    // Forgets persons and paths (the context changed under them).
    void reset();

private:
    void update();
    void tellSelectedPath();
    void tellUpdatedPaths();

    FindKinshipPathsControllerDelegate *m_delegate = nullptr;
    FindKinshipPathsControllerDelegate *m_configurationDelegate = nullptr;
    Person *m_from = nullptr;
    Person *m_to = nullptr;
    bool m_onlyBloodlines = false;
    std::vector<FoundKinshipPath> m_paths;
    int m_selected = -1;
};
