#pragma once
// Where the editor's layout loads pictures. A picture that does not load leaves the control's
// picture as it was.

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What to make ready while the candidate reads a step: the pictures of the step that follows,
// and those of the whole question, which are kept ahead of other pictures.
struct PictureRequest {
    QStringList next;
    QStringList question;
};

class PictureStore {
public:
    virtual ~PictureStore() = default;
    // The picture's size in pixels when the file at path loads as a picture; empty otherwise.
    virtual std::optional<QSize> load(const QString& path) = 0;
    // Once the current event is done and the window has painted what it changed: the pictures
    // `request` gives are made ready while the candidate reads the step. A later request
    // replaces one not yet run; an empty function cancels it. Nothing by default.
    virtual void prepareSoon(std::function<PictureRequest()> request) { (void)request; }
};

// Pictures from files, recognised by their content whatever the extension, through the shared
// picture cache: the size comes from a decoded copy or the file's header, and prepared
// pictures are decoded on the cache's helper thread.
class FilePictureStore : public PictureStore {
public:
    FilePictureStore() = default;
    // The question's pictures are no longer kept ahead of others.
    ~FilePictureStore() override;
    std::optional<QSize> load(const QString& path) override;
    void prepareSoon(std::function<PictureRequest()> request) override;

private:
    // Runs the pending request from the event loop; a request still waiting dies with the store.
    class Later : public QObject {
    public:
        std::function<void()> run;
    };
    Later later_;
    std::function<PictureRequest()> pending_;
    bool posted_ = false;
};
