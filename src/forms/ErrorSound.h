#pragma once

#include <QString>

class QSoundEffect;

// The error sound of the message windows: plays Erro.wav from the sounds
// folder, or sounds the system beep when the file is not there. Nothing
// about the sound ever fails its caller (no audio device, a bad file).
//
// The sounds folder: the one set with setSoundsFolder(); otherwise the
// folder "sounds" next to the module library (or the program) when it has
// the file; otherwise the project's own sounds folder of the build.
class ErrorSound
{
public:
    enum class Outcome
    {
        None,   // not played yet
        Played, // the wave file was handed to the player
        Beeped, // no file: the system beep
        Failed, // the player failed; ignored
    };

    static const QString FileName; // "Erro.wav"

    ErrorSound();
    ~ErrorSound();
    ErrorSound(const ErrorSound &) = delete;
    ErrorSound &operator=(const ErrorSound &) = delete;

    Outcome play();
    Outcome lastOutcome() const { return m_lastOutcome; }

    // The station's setting; empty goes back to the default folder.
    static void setSoundsFolder(const QString &folder);
    static QString soundsFolder();
    static QString soundFile() { return soundsFolder() + QLatin1Char('/') + FileName; }

private:
    QSoundEffect *m_player = nullptr;
    Outcome m_lastOutcome = Outcome::None;
};
