/*
 * Starts the JVM used by the bridge tests, captures what it prints and gives the tests access to
 * the recording activity. The first use of TestJvm creates the JVM, builds a separate class loader
 * for the engine and test classes and initialises the bridge with it; everything else relies on
 * that order. Output arrives through a hook that the JVM may call from several threads, so the
 * text is kept under a mutex. Recorded calls are read back through the same bridge that is being
 * tested.
 */
#include "tests/engine/android/test_jvm.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <ostream>
#include <stdexcept>

#include "engine/android/java_class.h"
#include "engine/android/java_environment.h"
#include "engine/android/java_exception.h"
#include "engine/android/java_player.h"

namespace orvane::test {
namespace {

using engine::android::JavaEnvironment;
using engine::android::JavaObject;
using engine::android::LocalRef;
using engine::android::ThrowIfJavaException;

std::mutex g_outputMutex;
std::string g_output;

// The JVM calls this in place of vfprintf for its own messages. The text is stored and also passed
// on to the stream, so it still shows in the test log.
jint JNICALL CaptureOutput(FILE* stream, const char* format, va_list args) {
    va_list copy;
    // Formatting uses up a va_list, so the buffer gets a copy and args stays whole for the
    // vfprintf below.
    va_copy(copy, args);
    char buffer[2048];
    int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    {
        std::lock_guard lock(g_outputMutex);
        // vsnprintf returns the length the full text would have, not what it stored. A message of
        // 3000 characters therefore adds the 2047 that fit before the terminator, and a negative
        // result, meaning a format error, adds nothing.
        g_output.append(
            buffer,
            length < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(length), sizeof buffer - 1));
    }
    return std::vfprintf(stream, format, args);
}

// new URLClassLoader(new URL[] {engine classes, test classes})
LocalRef<jobject> NewClassLoader(JNIEnv* env) {
    LocalRef<jclass> urlClass(env, env->FindClass("java/net/URL"));
    jmethodID newUrl = env->GetMethodID(urlClass.get(), "<init>", "(Ljava/lang/String;)V");
    // The slash at the end matters: URLClassLoader takes a URL ending in "/" as a folder of
    // classes and any other as a JAR file.
    const char* folders[] = {"file:" ORVANE_JAVA_ENGINE_CLASSES "/", "file:" ORVANE_JAVA_TEST_CLASSES "/"};
    LocalRef<jobjectArray> urls(env, env->NewObjectArray(2, urlClass.get(), nullptr));
    for (jsize i = 0; i < 2; ++i) {
        LocalRef<jstring> text(env, env->NewStringUTF(folders[i]));
        LocalRef<jobject> url(env, env->NewObject(urlClass.get(), newUrl, text.get()));
        // The URL constructor can throw, and the exception must be handled before the next JNI
        // call stores the result.
        ThrowIfJavaException(env);
        env->SetObjectArrayElement(urls.get(), i, url.get());
    }
    LocalRef<jclass> loaderClass(env, env->FindClass("java/net/URLClassLoader"));
    // This constructor makes the system class loader the parent, so the java.* classes are still
    // found through it.
    jmethodID newLoader = env->GetMethodID(loaderClass.get(), "<init>", "([Ljava/net/URL;)V");
    LocalRef<jobject> loader(env, env->NewObject(loaderClass.get(), newLoader, urls.get()));
    ThrowIfJavaException(env);
    return loader;
}

}  // namespace

JavaVM* CreateTestJvm(const std::string& classPath) {
    // The options array keeps a pointer into this string, so it must live until JNI_CreateJavaVM
    // returns.
    const std::string classPathOption = "-Djava.class.path=" + classPath;
    JavaVMOption options[] = {
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>(classPathOption.c_str()), nullptr},
        {const_cast<char*>("-Xss2m"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CaptureOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    // An unknown option makes creation fail. Otherwise a JVM that did not know one of them would
    // run silently without it.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        throw std::runtime_error("JNI_CreateJavaVM failed");
    }
    return vm;
}

namespace {

JavaVM* StartJvm() {
    JavaVM* vm = CreateTestJvm("");
    JNIEnv* env = nullptr;
    // JNI_CreateJavaVM attaches the thread that calls it, so GetEnv finds an environment here
    // without attaching.
    vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    LocalRef<jobject> loader = NewClassLoader(env);
    JavaEnvironment::Initialize(vm, loader.get());
    return vm;
}

}  // namespace

JavaVM* TestJvm::Vm() {
    // A local static is initialised once, even if several threads arrive together. Callers get the
    // pointer only after StartJvm has also initialised the bridge.
    static JavaVM* vm = StartJvm();
    return vm;
}

std::string TestJvm::Output() {
    std::lock_guard lock(g_outputMutex);
    return g_output;
}

JavaObject TestJvm::NewActivity() {
    // Called for its effect: JavaEnvironment::Env() needs the bridge to be initialised first.
    Vm();
    JNIEnv* env = JavaEnvironment::Env();
    LocalRef<jclass> cls = JavaEnvironment::FindClass(env, "com.orvane.test.RecordingActivity");
    jmethodID constructor = env->GetMethodID(cls.get(), "<init>", "()V");
    // GetMethodID reports a missing constructor as a pending Java exception, which has to be
    // turned into a C++ error before NewObject is called.
    ThrowIfJavaException(env);
    LocalRef<jobject> activity(env, env->NewObject(cls.get(), constructor));
    ThrowIfJavaException(env);
    JavaObject result = JavaObject::FromLocal(env, activity.get());
    SetCurrentActivity(result);
    return result;
}

void TestJvm::SetCurrentActivity(const JavaObject& activity) {
    Vm();
    JNIEnv* env = JavaEnvironment::Env();
    LocalRef<jclass> player = JavaEnvironment::FindClass(env, engine::android::JavaPlayer::className);
    // The descriptor must match the field's declared type exactly. It is java.lang.Object,
    // whatever class the stored activity has.
    jfieldID field = env->GetStaticFieldID(player.get(), "currentActivity", "Ljava/lang/Object;");
    ThrowIfJavaException(env);
    env->SetStaticObjectField(player.get(), field, activity.get());
}

std::vector<RecordedCall> RecordedCalls(const JavaObject& activity) {
    std::vector<RecordedCall> calls;
    // The count is read once, before the loop, so the queries below cannot extend the list that is
    // being read.
    const std::int32_t count = activity.Call<std::int32_t>("callCount");
    for (std::int32_t i = 0; i < count; ++i) {
        RecordedCall call{
            activity.Call<std::string>("callName", i), activity.Call<std::string>("callDescriptor", i), {}};
        const std::int32_t arguments = activity.Call<std::int32_t>("argumentCount", i);
        for (std::int32_t j = 0; j < arguments; ++j)
            call.arguments.push_back(activity.Call<std::string>("argument", i, j));
        calls.push_back(std::move(call));
    }
    return calls;
}

// GoogleTest finds this function by argument-dependent look-up, so it has to stay in the namespace
// of RecordedCall. A call prints as selectCustomImage(Ljava/lang/String;II)V ["1", "640", "480"].
void PrintTo(const RecordedCall& call, std::ostream* out) {
    *out << call.name << call.descriptor << " [";
    for (std::size_t i = 0; i < call.arguments.size(); ++i)
        *out << (i ? ", " : "") << '"' << call.arguments[i] << '"';
    *out << "]";
}

}  // namespace orvane::test
