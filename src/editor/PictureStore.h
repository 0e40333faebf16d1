#pragma once
// Where the editor's layout loads pictures. A picture that does not load leaves the control's
// picture as it was.

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class PictureStore {
public:
    virtual ~PictureStore() = default;
    // The picture's size in pixels when the file at path loads as a picture; empty otherwise.
    virtual std::optional<QSize> load(const QString& path) = 0;
    // Once the current event is done and the window has painted what it changed: the pictures
    // `paths` gives are made ready while the candidate reads the step. A later request replaces one not yet run; an empty function
    // cancels it. Nothing by default.
    virtual void prepareSoon(std::function<QStringList()> paths) { (void)paths; }
};

// Pictures from files, recognised by their content whatever the extension, through the shared
// picture cache: the size comes from a decoded copy or the file's header, and prepared
// pictures are decoded on the cache's helper thread.
class FilePictureStore : public PictureStore {
public:
    std::optional<QSize> load(const QString& path) override;
    void prepareSoon(std::function<QStringList()> paths) override;

private:
    // Runs the pending request from the event loop; a request still posted dies with the store.
    class Later : public QObject {
    public:
        std::function<void()> run;
        bool event(QEvent* event) override;
    };
    Later later_;
    std::function<QStringList()> pending_;
    bool posted_ = false;
};
