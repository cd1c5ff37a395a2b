package com.orvane.engine;

/**
 * The engine's side of the Java bridge. The activity that hosts the game stores itself in
 * {@link #currentActivity}; SDKs answer the game through {@link #sendMessage}.
 */
public final class OrvanePlayer {
    /** The activity the game runs in; the native SDK bridges call its methods. */
    public static volatile Object currentActivity;

    private OrvanePlayer() {}

    /**
     * Sends a message to the method {@code methodName} of the scene object named {@code objectName}. Safe from
     * any thread: the engine queues it and delivers it on its main thread, in the order sent.
     */
    public static native void sendMessage(String objectName, String methodName, String message);
}
