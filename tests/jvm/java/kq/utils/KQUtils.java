package kq.utils;

/**
 * The test stand-in for the app's Java side. Every call answers through the native export, so a test
 * sees that the call reached Java with its code and text, and that Java's answer reached the export.
 */
public final class KQUtils {
    private KQUtils() {}

    public static native void cppcallback(int code, String text, int type);

    public static void cpp_actionvoid(int code, String parameter) {
        cppcallback(code, "cpp_actionvoid:" + parameter, 1);
    }

    public static void cpp_actionvoid_callback(int code, int extra, String parameter) {
        cppcallback(code, "cpp_actionvoid_callback:" + extra + ":" + parameter, 2);
    }

    public static String cpp_action_retstring(int code, String parameter) {
        switch (code) {
            case 1:
                return parameter;
            case 2:
                return parameter.length() + "," + parameter.codePointCount(0, parameter.length());
            case 3:
                return null;
            case 4:
                throw new IllegalStateException("no service " + code);
            default:
                return "";
        }
    }
}
