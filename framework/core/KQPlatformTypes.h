#pragma once

/// How a design coordinate becomes a screen coordinate for a view that the Java side places.
enum KQAlignment : int {
    /// The viewport origin is added once.
    KQAlignmentOrigin = 0,
    /// The viewport origin is cancelled: the value is scaled only.
    KQAlignmentNoOrigin = 1,
    /// The viewport origin is added twice.
    KQAlignmentDoubleOrigin = 2,
};

/// Where a full-screen advert is shown.
enum KQChartboostLocation : int {
    /// At app start-up and on the play button.
    KQChartboostLocationStartup = 1,
    /// When the app resumes.
    KQChartboostLocationResume = 2,
};

/// An Android runtime permission, as the integer agreed with the Java side.
enum AndroidPermission : int {
    AndroidPermissionCamera = 1,
    AndroidPermissionRecordAudio = 2,
    AndroidPermissionReadExternalStorage = 3,
    AndroidPermissionWriteExternalStorage = 4,
};
