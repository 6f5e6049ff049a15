// A shared library that is no server: it lacks the factory.
extern "C" __attribute__((visibility("default"))) int comnofactoryVersion() noexcept
{
    return 1;
}
