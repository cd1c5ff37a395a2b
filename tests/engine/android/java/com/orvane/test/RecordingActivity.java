package com.orvane.test;

import com.orvane.engine.OrvanePlayer;
import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the game's activity: it carries every method the two publisher SDKs offer and records each
 * call as the JVM saw it (method name, descriptor with the parameter and return types, arguments), then
 * answers with the values the test set.
 */
public class RecordingActivity {
    private static final class Call {
        final String name;
        final String descriptor;
        final String[] arguments;

        Call(String name, String descriptor, String[] arguments) {
            this.name = name;
            this.descriptor = descriptor;
            this.arguments = arguments;
        }
    }

    private final List<Call> calls = new ArrayList<>();
    private volatile boolean booleanAnswer;
    private volatile int intAnswer;
    private volatile String stringAnswer;
    private volatile String failure;
    private volatile Thread recordedThread;

    // ---- test side -------------------------------------------------------------------------------------

    public void setAnswers(boolean b, int i, String s) {
        booleanAnswer = b;
        intAnswer = i;
        stringAnswer = s;
    }

    public void answerNullString() {
        stringAnswer = null;
    }

    /** The next SDK call is recorded and then throws IllegalStateException(message). */
    public void failNextCall(String message) {
        failure = message;
    }

    public synchronized int callCount() {
        return calls.size();
    }

    public synchronized String callName(int i) {
        return calls.get(i).name;
    }

    public synchronized String callDescriptor(int i) {
        return calls.get(i).descriptor;
    }

    public synchronized int argumentCount(int i) {
        return calls.get(i).arguments.length;
    }

    public synchronized String argument(int i, int j) {
        return calls.get(i).arguments[j];
    }

    public synchronized void clearCalls() {
        calls.clear();
    }

    public void throwIllegalState(String message) {
        throw new IllegalStateException(message);
    }

    public String echo(String text) {
        return text;
    }

    public int add(int a, int b) {
        return a + b;
    }

    public boolean not(boolean b) {
        return !b;
    }

    public String nullString() {
        return null;
    }

    public String loneSurrogate() {
        return "a\uD800b";
    }

    private void hidden() {}

    public void recordThread() {
        recordedThread = Thread.currentThread();
    }

    public boolean recordedThreadAlive() {
        return recordedThread != null && recordedThread.isAlive();
    }

    /** Sends count messages (prefix + index) from a Java thread of its own, and waits for it. */
    public void sendFromJavaThread(String objectName, String methodName, String prefix, int count)
            throws InterruptedException {
        startSending(objectName, methodName, prefix, count);
        awaitSending();
    }

    private volatile Thread backgroundSender;

    /** As sendFromJavaThread, without waiting: awaitSending waits. */
    public void startSending(String objectName, String methodName, String prefix, int count) {
        backgroundSender = new Thread(() -> {
            for (int i = 0; i < count; i++) {
                OrvanePlayer.sendMessage(objectName, methodName, prefix + i);
            }
        }, "sdk-answers");
        backgroundSender.start();
    }

    public void awaitSending() throws InterruptedException {
        backgroundSender.join();
    }

    /** Bound by the tests to C++ that calls back into Java through the bridge. */
    public static native boolean nativeCallback(RecordingActivity activity);

    /**
     * Calls nativeCallback from a Java thread, then uses the thread again from Java; true when both the
     * native side and the Java side afterwards succeeded.
     */
    public boolean callNativeFromJavaThread() throws InterruptedException {
        boolean[] ok = new boolean[1];
        Thread caller = new Thread(() -> {
            boolean first = nativeCallback(this);
            boolean second = nativeCallback(this);
            ok[0] = first && second && Thread.currentThread().isAlive();
        }, "java-owned");
        caller.start();
        caller.join();
        return ok[0];
    }

    public void ping() {}

    // ---- recording -------------------------------------------------------------------------------------

    private void record(Object... arguments) {
        StackWalker.StackFrame caller = StackWalker.getInstance().walk(s -> s.skip(1).findFirst()).orElseThrow();
        String[] texts = new String[arguments.length];
        for (int i = 0; i < arguments.length; i++) {
            texts[i] = String.valueOf(arguments[i]);
        }
        synchronized (this) {
            calls.add(new Call(caller.getMethodName(), caller.getDescriptor(), texts));
        }
        String message = failure;
        if (message != null) {
            failure = null;
            throw new IllegalStateException(message);
        }
    }

    // ---- the first SDK ---------------------------------------------------------------------------------

    public void setAnswerReceiver(String objectName) { record(objectName); }
    public boolean requestIsBindFaceBook() { record(); return booleanAnswer; }
    public boolean requestIsBindGoogle() { record(); return booleanAnswer; }
    public void showAd(String adunitID) { record(adunitID); }
    public boolean isReady(String adunitID) { record(adunitID); return booleanAnswer; }
    public void selectImage(String type) { record(type); }
    public void selectCustomImage(String type, int width, int height) { record(type, width, height); }
    public boolean copy(String content) { record(content); return booleanAnswer; }
    public void requestCountryCode(String code) { record(code); }
    public void requestABServer(String operation) { record(operation); }
    public void requestInit(String appId, String channel) { record(appId, channel); }
    public void setPackageName(String name) { record(name); }
    public void requestFireBaseEvent(String name, String key, String values) { record(name, key, values); }
    public void requestFireBaseEvent(String name, String json) { record(name, json); }
    public void setChatDeviceId(String id) { record(id); }
    public void requestBindInfo(String accountId) { record(accountId); }
    public void requestDebug(String flag) { record(flag); }
    public void requestLogin(String channel) { record(channel); }
    public void needShowLoginLoading(boolean show) { record(show); }
    public void deleteAccount() { record(); }
    public void enterGame(String channel) { record(channel); }
    public void verifyAccount(String channel) { record(channel); }
    public void showCommunity(int top, int left, int right, int bottom, String url) { record(top, left, right, bottom, url); }
    public void dismissCommunity() { record(); }
    public void goBack() { record(); }
    public void reload() { record(); }
    public void goForWard() { record(); }
    public void requestLoginNewAccount() { record(); }
    public void requestBind(String channel) { record(channel); }
    public void requestPay(String goods, String order, String server, String role) { record(goods, order, server, role); }
    public void iptCoinsPay(String order, String server, String role, String goods) { record(order, server, role, goods); }
    public void requestUnBind(String channel) { record(channel); }
    public void showMsg(String msg) { record(msg); }
    public void uploadShareParams(String server, String role) { record(server, role); }
    public void share(int activityId, String server, String role) { record(activityId, server, role); }
    public void requestSkuDetails(String ids) { record(ids); }
    public void requestSubsDetails(String ids) { record(ids); }
    public void openSubsCenter(String goodId) { record(goodId); }
    public void getFireBaseToken() { record(); }
    public boolean requestIsBindGPG() { record(); return booleanAnswer; }
    public void startAuthRealName(String url) { record(url); }
    public void trackEvent(String name, String info) { record(name, info); }
    public boolean isWindowsPlatForm() { record(); return booleanAnswer; }
    public void trackEvent(String a, String b, String c) { record(a, b, c); }
    public void requestLogout() { record(); }
    public boolean requestIsBindVK() { record(); return booleanAnswer; }
    public void uploadFile(String path) { record(path); }
    public void requestInitAdSDK() { record(); }
    public void requestOpenWebView() { record(); }
    public void loadQuestionData(String json) { record(json); }
    public void requestCheckNetWork(String url) { record(url); }
    public String getUserId() { record(); return stringAnswer; }
    public String getDeviceID() { record(); return stringAnswer; }
    public String requestDeviceManuf() { record(); return stringAnswer; }
    public String getAdId() { record(); return stringAnswer; }
    public String requestDeviceModel() { record(); return stringAnswer; }
    public String requestDeviceLanguage() { record(); return stringAnswer; }
    public String getAppsFlyerId() { record(); return stringAnswer; }
    public void requestCallSDKShare(String imgUrl) { record(imgUrl); }
    public String getChannelName() { record(); return stringAnswer; }
    public String getChannelVersion() { record(); return stringAnswer; }
    public int getChannelType() { record(); return intAnswer; }
    public String getSDKVersion() { record(); return stringAnswer; }
    public void verifyflexionOrder(String parms) { record(parms); }
    public void supportASTC(boolean supported) { record(supported); }
    public void bindEmail(String account, String email, String password, String code) { record(account, email, password, code); }
    public void unBindEmail(String token) { record(token); }
    public void getEmailCode(String email, String language) { record(email, language); }
    public void verifyEmailCode(String email, String code) { record(email, code); }
    public void checkBindEmailStatus(String accountId) { record(accountId); }
    public void checkBindAccountStatus(String email) { record(email); }
    public void requestEmailLogin(String email, String password) { record(email, password); }
    public void requestUpdatePwd(String token, String password) { record(token, password); }
    public void initConfig(int environment, String appKey, String gameId, int language) { record(environment, appKey, gameId, language); }
    public void openChatModule(int environment, String gameId, int language, String head, String finalName,
            String loginType, String appKey, String accountUserId, String cpAccountId, String cpActivePlayerId,
            String serviceId) {
        record(environment, gameId, language, head, finalName, loginType, appKey, accountUserId, cpAccountId,
                cpActivePlayerId, serviceId);
    }
    public void openFAQ(int environment, String appKey, String playId, int language, String gameId) { record(environment, appKey, playId, language, gameId); }
    public void queryUnreadMessageNumber(String a, String b, String c, String d, String e, String f) { record(a, b, c, d, e, f); }
    public void uploadLogFile() { record(); }
    public void initDataSDK(int environment, String streamPrefix, String gameId) { record(environment, streamPrefix, gameId); }
    public void setGameInfo(String account, String role, String server) { record(account, role, server); }
    public void setOtherInfo(String a, String b, String c, String d, String e, String f) { record(a, b, c, d, e, f); }
    public void addTrackEvent(String name, String role, String extension) { record(name, role, extension); }
    public void sharePic(String path) { record(path); }
    public void requestExit() { record(); }
    public String getConfigValue(String key) { record(key); return stringAnswer; }

    // ---- the second SDK --------------------------------------------------------------------------------

    public void init() { record(); }
    public void login() { record(); }
    public void pay(String a, String b, String c, String d, String e, String f, String g, String h, String i) { record(a, b, c, d, e, f, g, h, i); }
    public void logOut() { record(); }
    public void showBallMenu() { record(); }
    public void hideBallMenu() { record(); }
    public void createRole(String a, String b, String c, String d, String e, String f, String g) { record(a, b, c, d, e, f, g); }
    public void upgradeRole(String a, String b, String c, String d, String e, String f, String g) { record(a, b, c, d, e, f, g); }
    public void loginRole(String a, String b, String c, String d, String e, String f, String g) { record(a, b, c, d, e, f, g); }
    public String getThirdAccount() { record(); return stringAnswer; }
    public void loginGuest() { record(); }
    public void loadSkuDetail(String ids) { record(ids); }
    public void openCustomer() { record(); }
    public void popBindAccount() { record(); }
    public void sampleHead(int type, int width, int height) { record(type, width, height); }
    public void initAF() { record(); }
    public void trackOrvaneAFEvent(String name, String values) { record(name, values); }
}
