// The per-attribute entry points (DAQmxGetTaskName, DAQmxSetAIMax, ...): each forwards to the
// generic attribute call with its attribute's ID, so that both behave as one, status included.
// The list is AttributeEntryPoints.def.
#include "ApiCall.h"

// The parameters of each shape before the value, and the arguments the generic call takes
// before the attribute's ID.
#define DAQMX_PARAMS_System(...) __VA_ARGS__
#define DAQMX_ARGS_System(...) __VA_ARGS__
#define DAQMX_PARAMS_Named(...) const char name[] __VA_OPT__(, ) __VA_ARGS__
#define DAQMX_ARGS_Named(...) name, __VA_ARGS__
#define DAQMX_PARAMS_Task(...) TaskHandle task __VA_OPT__(, ) __VA_ARGS__
#define DAQMX_ARGS_Task(...) task, __VA_ARGS__
#define DAQMX_PARAMS_TaskNamed(...) TaskHandle task, const char name[] __VA_OPT__(, ) __VA_ARGS__
#define DAQMX_ARGS_TaskNamed(...) task, name, __VA_ARGS__
#define DAQMX_PARAMS_TaskUnnamed(...) TaskHandle task __VA_OPT__(, ) __VA_ARGS__
#define DAQMX_ARGS_TaskUnnamed(...) task, "", __VA_ARGS__

// The timing calls for some of the task's devices take their names where the others take a
// channel list.
#define DAQmxGetTimingExAttribute DAQmxGetTimingAttributeEx
#define DAQmxSetTimingExAttribute DAQmxSetTimingAttributeEx
#define DAQmxResetTimingExAttribute DAQmxResetTimingAttributeEx

// The value's parameters and arguments of each form, for a getter and a setter.
#define DAQMX_OUT_Scalar(type) type* data
#define DAQMX_OUTARGS_Scalar data
#define DAQMX_IN_Scalar(type) type data
#define DAQMX_INARGS_Scalar data
#define DAQMX_OUT_Text(type) type *data, uInt32 size
#define DAQMX_OUTARGS_Text data, size
#define DAQMX_IN_Text(type) const type* data
#define DAQMX_INARGS_Text data
#define DAQMX_OUT_Array(type) type *data, uInt32 size
#define DAQMX_OUTARGS_Array data, size
#define DAQMX_IN_Array(type) const type *data, uInt32 size
#define DAQMX_INARGS_Array data, size

#define DAQMX_GETTER(shape, generic, name, id, type, form)                                 \
    DAQMX_API int32 DAQmxGet##name(DAQMX_PARAMS_##shape(DAQMX_OUT_##form(type))) {         \
        return DAQmxGet##generic##Attribute(DAQMX_ARGS_##shape(id, DAQMX_OUTARGS_##form)); \
    }
#define DAQMX_SETTER(shape, generic, name, id, type, form)                                \
    DAQMX_API int32 DAQmxSet##name(DAQMX_PARAMS_##shape(DAQMX_IN_##form(type))) {         \
        return DAQmxSet##generic##Attribute(DAQMX_ARGS_##shape(id, DAQMX_INARGS_##form)); \
    }
#define DAQMX_RESETTER(shape, generic, name, id, type, form)           \
    DAQMX_API int32 DAQmxReset##name(DAQMX_PARAMS_##shape()) {         \
        return DAQmxReset##generic##Attribute(DAQMX_ARGS_##shape(id)); \
    }

#define DAQMX_ACCESS_Get(...) DAQMX_GETTER(__VA_ARGS__)
#define DAQMX_ACCESS_Set(...) DAQMX_SETTER(__VA_ARGS__)
#define DAQMX_ACCESS_Reset(...) DAQMX_RESETTER(__VA_ARGS__)
#define DAQMX_ACCESS_GetSet(...) DAQMX_GETTER(__VA_ARGS__) DAQMX_SETTER(__VA_ARGS__)
#define DAQMX_ACCESS_GetReset(...) DAQMX_GETTER(__VA_ARGS__) DAQMX_RESETTER(__VA_ARGS__)
#define DAQMX_ACCESS_SetReset(...) DAQMX_SETTER(__VA_ARGS__) DAQMX_RESETTER(__VA_ARGS__)
#define DAQMX_ACCESS_GetSetReset(...) \
    DAQMX_GETTER(__VA_ARGS__) DAQMX_SETTER(__VA_ARGS__) DAQMX_RESETTER(__VA_ARGS__)

#define DAQMX_ATTRIBUTE(shape, generic, name, id, type, form, access) \
    DAQMX_ACCESS_##access(shape, generic, name, id, type, form)
#include "AttributeEntryPoints.def"
