#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// One call that reached the Java side.
struct JavaCall {
    std::string method;  ///< "cpp_actionvoid", "cpp_actionvoid_callback" or "cpp_action_retstring"
    int code = 0;
    int extra = 0;  ///< 0 for the two forms without it
    std::string parameter;

    bool operator==(const JavaCall& other) const {
        return method == other.method && code == other.code && extra == other.extra &&
               parameter == other.parameter;
    }
};

/// One asynchronous answer of the Java side, as the export receives it.
struct JavaAnswer {
    int code = 0;
    std::string text;
    int type = 0;
};

/// What the simulated device reports to the returning call, by action code.
struct JavaSideSettings {
    std::string channel = "GOOGLE_PLAY";          ///< 126
    std::string deviceType = "Desktop";           ///< 33
    std::string analyticsDeviceType = "Desktop";  ///< 107
    std::string storeName = "GooglePlay";         ///< 78
    std::string osFullName = "Linux";             ///< 106
    bool networkAvailable = true;                 ///< 64: "Y" or "N"
    bool wifiAvailable = true;                    ///< 104: "Y" or "N"
    bool acceptsNativeVersion = true;             ///< 136: "Y" or "N"
    std::string temporaryFolder;                  ///< 40; empty: the writable folder
    std::string albumFolder;  ///< 5; empty: "album/" in the writable folder, made on demand
};

/// The app's Java side played in process, for the desktop host and the tests (installed with
/// JavaBridge::setSimulator). It records every call, answers the returning call from a script or else
/// from its settings (an empty text for other codes), and sends asynchronous answers through
/// JavaBridge::deliverAnswer on the main thread. Main thread only.
class JavaSideSimulator {
public:
    void actionVoid(int code, const std::string& parameter);
    void actionVoidCallback(int code, int extra, const std::string& parameter);
    std::string actionReturnString(int code, const std::string& parameter);

    JavaSideSettings& settings() { return _settings; }
    /// The returning call answers `text` to `code` from now on, whatever the settings say.
    void setAnswer(int code, const std::string& text);
    void clearAnswers() { _answers.clear(); }

    /// After every call with action `code`, in any form, sends `answer` (see sendAnswer for `frames`).
    void answerOnCall(int code, const JavaAnswer& answer, int frames = 0);
    void clearAnswersOnCall() { _answersOnCall.clear(); }
    /// Sends an answer through the export: on the next frame when `frames` is 0, else `frames` frames
    /// after that. Never inside this call.
    static void sendAnswer(const JavaAnswer& answer, int frames = 0);

    const std::vector<JavaCall>& getCalls() const { return _calls; }
    void clearCalls() { _calls.clear(); }

private:
    struct AnswerOnCall {
        int code;
        JavaAnswer answer;
        int frames;
    };

    void record(JavaCall call);
    std::string settingAnswer(int code) const;

    JavaSideSettings _settings;
    std::unordered_map<int, std::string> _answers;
    std::vector<AnswerOnCall> _answersOnCall;
    std::vector<JavaCall> _calls;
};

}  // namespace engine
