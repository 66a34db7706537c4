/*
 * Tests the object model inside one program, without registry or loader: interface maps, reference
 * counting, construction failures, aggregation rules, factories and vtable layout. Small local
 * classes are created through createInstance or a class factory and then used through interface
 * pointers. Their destructor bumps a shared counter, which lets a test see when an object really
 * goes away.
 */
#include "com/ComObject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "TestInterfaces.h"
#include "com/Bstr.h"
#include "com/ClassFactory.h"
#include "com/ComPtr.h"

namespace {

// Derived classes count too, since destroying them runs ~CLocal. The fixture resets it before each
// test.
int destroyed = 0;

class CLocal : public CComObjectRoot, public ICounter, public INamed {
  public:
    BEGIN_COM_MAP(CLocal)
    COM_INTERFACE_ENTRY(ICounter)
    COM_INTERFACE_ENTRY(INamed)
    END_COM_MAP()

    ~CLocal() { ++destroyed; }
    HRESULT STDMETHODCALLTYPE Increment(LONG* value) override {
        *value = ++count;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Name(BSTR* name) override {
        *name = SysAllocString(u"local");
        return S_OK;
    }
    LONG count = 0;
};

// The first construction succeeds and later ones fail with E_ABORT, because created++ yields 0
// only once. The counter is static and outlives a test, so tests set it to 0 before relying on
// this.
class CRefusing : public CLocal {
  public:
    DECLARE_NOT_AGGREGATABLE(CRefusing)
    HRESULT FinalConstruct() {
        // Handing out and dropping a reference here must not destroy the object.
        CComPtr<ICounter> self;
        InternalQueryInterface(IID_ICounter, reinterpret_cast<void**>(&self));
        return created++ == 0 ? S_OK : E_ABORT;
    }
    static inline int created = 0;
};

class CThrowing : public CLocal {
  public:
    // The exception must not cross the COM boundary; createInstance turns it into E_FAIL.
    HRESULT FinalConstruct() { throw std::runtime_error("no hardware"); }
};

class ComObject : public testing::Test {
  protected:
    void SetUp() override { destroyed = 0; }
};

TEST_F(ComObject, QueryInterfaceFollowsTheMap) {
    CComPtr<ICounter> counter;
    ASSERT_EQ(daqcom::createInstance<CLocal>(nullptr, IID_PPV_ARGS(&counter)), S_OK);
    CComPtr<INamed> named;
    ASSERT_EQ(counter->QueryInterface(&named), S_OK);
    CComPtr<IUnknown> a, b;
    ASSERT_EQ(counter->QueryInterface(&a), S_OK);
    ASSERT_EQ(named->QueryInterface(&b), S_OK);
    // COM identity requires the same IUnknown pointer whichever interface is asked, although
    // ICounter and INamed sit at different addresses in the object.
    EXPECT_EQ(a.get(), b.get());  // one identity
    void* none = &a;
    EXPECT_EQ(counter->QueryInterface(IID_IClassFactory, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(counter->QueryInterface(IID_ICounter, nullptr), E_POINTER);
    counter.Release(), named.Release(), a.Release(), b.Release();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ComObject, ReferenceCountIsThreadSafe) {
    CComPtr<ICounter> counter;
    ASSERT_EQ(daqcom::createInstance<CLocal>(nullptr, IID_PPV_ARGS(&counter)), S_OK);
    // The threads borrow a raw pointer, so counter must hold its reference until they are joined.
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([p = counter.get()] {
            for (int i = 0; i < 20000; ++i) {
                p->AddRef();
                p->Release();
            }
        });
    for (auto& t : threads) t.join();
    // All 8 times 20000 pairs balance out, leaving the one reference in counter, so AddRef returns
    // 2. A lost update would show here as another number or as an early destruction.
    EXPECT_EQ(counter->AddRef(), 2u);
    counter->Release();
    counter.Release();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ComObject, FailedFinalConstructDestroysTheObject) {
    CRefusing::created = 0;
    CComPtr<ICounter> first, second;
    ASSERT_EQ(daqcom::createInstance<CRefusing>(nullptr, IID_PPV_ARGS(&first)), S_OK);
    EXPECT_EQ(daqcom::createInstance<CRefusing>(nullptr, IID_PPV_ARGS(&second)), E_ABORT);
    EXPECT_EQ(second.get(), nullptr);
    // The one destroyed object is the second, since first still holds its own. The throwing class
    // then brings the count to 2.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(daqcom::createInstance<CThrowing>(nullptr, IID_PPV_ARGS(&second)), E_FAIL);
    EXPECT_EQ(destroyed, 2);
}

TEST_F(ComObject, AggregationRules) {
    CComPtr<ICounter> outer;
    ASSERT_EQ(daqcom::createInstance<CLocal>(nullptr, IID_PPV_ARGS(&outer)), S_OK);
    void* inner = nullptr;
    // Two different rules give the same code: CRefusing accepts no outer object, while CLocal does
    // but must first be asked for IUnknown, not ICounter.
    EXPECT_EQ(daqcom::createInstance<CRefusing>(outer, IID_IUnknown, &inner),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(daqcom::createInstance<CLocal>(outer, IID_ICounter, &inner), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(inner, nullptr);
}

TEST_F(ComObject, ObjectsAndLocksHoldTheModule) {
    auto& module = daqcom::thisModule();
    const LONG before = module.GetLockCount();
    CComPtr<IClassFactory> factory;
    ASSERT_EQ(daqcom::ClassFactory<CLocal>::createFactory(IID_PPV_ARGS(&factory)), S_OK);
    CComPtr<ICounter> counter;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&counter)), S_OK);
    factory->LockServer(TRUE);
    // The three are the factory, the object and the LockServer call; each must be undone before
    // the count returns to its start.
    EXPECT_EQ(module.GetLockCount(), before + 3);
    EXPECT_EQ(module.DllCanUnloadNow(), S_FALSE);
    factory->LockServer(FALSE);
    counter.Release();
    factory.Release();
    EXPECT_EQ(module.GetLockCount(), before);
}

TEST_F(ComObject, SingletonFactoryHandsOutOneObject) {
    CComPtr<IClassFactory> f1, f2;
    ASSERT_EQ(daqcom::SingletonClassFactory<CRefusing>::createFactory(IID_PPV_ARGS(&f1)), S_OK);
    ASSERT_EQ(daqcom::SingletonClassFactory<CRefusing>::createFactory(IID_PPV_ARGS(&f2)), S_OK);
    // Only one construction can succeed after this reset, so S_OK from the second factory already
    // shows that it did not build another object.
    CRefusing::created = 0;
    CComPtr<ICounter> a, b;
    ASSERT_EQ(f1->CreateInstance(nullptr, IID_PPV_ARGS(&a)), S_OK);
    ASSERT_EQ(f2->CreateInstance(nullptr, IID_PPV_ARGS(&b)), S_OK);
    EXPECT_TRUE(a.IsEqualObject(b));
    LONG value = 0;
    a->Increment(&value);
    b->Increment(&value);
    // The first call makes the count 1 and the second, through the other pointer, makes it 2, so
    // both reach the same object.
    EXPECT_EQ(value, 2);
    void* aggregated = nullptr;
    EXPECT_EQ(f1->CreateInstance(a, IID_IUnknown, &aggregated), CLASS_E_NOAGGREGATION);
    a.Release(), b.Release();
    EXPECT_EQ(destroyed, 0);  // the factory keeps it for the life of the process
}

TEST_F(ComObject, InterfaceMethodsSitInTheirVtableSlots) {
    CComPtr<ICounter> counter;
    ASSERT_EQ(daqcom::createInstance<CLocal>(nullptr, IID_PPV_ARGS(&counter)), S_OK);
    // Slot 3 is the first method after QueryInterface, AddRef and Release.
    using Slot = HRESULT (*)(ICounter*, LONG*);
    // The first word of the object points to its vtable. Callers built separately rely on these
    // positions, so reordering or inserting virtual methods breaks them.
    auto** vtable = *reinterpret_cast<void***>(counter.get());
    LONG value = 0;
    ASSERT_EQ(reinterpret_cast<Slot>(vtable[3])(counter, &value), S_OK);
    EXPECT_EQ(value, 1);
    using AddRefSlot = ULONG (*)(IUnknown*);
    // Slot 1 raises the count from 1 to 2 and slot 2 brings it back, so the pair leaves the
    // reference in counter intact.
    EXPECT_EQ(reinterpret_cast<AddRefSlot>(vtable[1])(counter), 2u);
    EXPECT_EQ(reinterpret_cast<AddRefSlot>(vtable[2])(counter), 1u);
}

TEST_F(ComObject, ConcurrentFirstRequestsShareOneSingleton) {
    // A type of its own gives the factory template its own singleton, so no earlier test can have
    // created it already.
    struct CShared : CLocal {};
    CComPtr<IClassFactory> factory;
    ASSERT_EQ(daqcom::SingletonClassFactory<CShared>::createFactory(IID_PPV_ARGS(&factory)), S_OK);
    // Sized before the threads start, so the captured slots never move and each thread writes only
    // its own.
    std::vector<CComPtr<ICounter>> got(8);
    std::vector<std::thread> threads;
    for (auto& slot : got)
        threads.emplace_back(
            [&factory, &slot] { factory->CreateInstance(nullptr, IID_PPV_ARGS(&slot)); });
    for (auto& t : threads) t.join();
    for (auto& p : got) EXPECT_TRUE(p.IsEqualObject(got.front()));
}

}  // namespace
