import { useState } from 'react';
import { useAction, useResource } from '../../core/data/resource';
import { newOrderSeed } from './questions';

/**
 * The state the tasks and tests screens share: the list and its search and filter, the
 * success line, the item open for answering or for review, the answer being graded,
 * and the editor's form. Each screen adds its own requests and texts.
 */
export function useTrainingScreen<Item, Answer, Filter extends string, Form>(
  load: () => Promise<Item[]>,
  loadFailed: string,
  firstFilter: Filter,
) {
  const list = useResource(load, [], loadFailed);
  const action = useAction();
  const [search, setSearch] = useState('');
  const [filter, setFilter] = useState<Filter>(firstFilter);
  const [success, setSuccess] = useState('');

  const [openItem, setOpenItem] = useState<Item | null>(null);
  const [fields, setFields] = useState<Record<string, string>>({});
  const [seed, setSeed] = useState(0);
  const [reviewing, setReviewing] = useState<Answer[] | null>(null);
  const [grading, setGrading] = useState<Answer | null>(null);
  const [grades, setGrades] = useState<Record<string, string>>({});

  const [form, setForm] = useState<Form | null>(null);
  const [editingId, setEditingId] = useState<string | null>(null);

  /** Runs one change; on success shows `done` and loads the list again. */
  const change = (work: () => Promise<unknown>, done: string, fallback: string, quiet = false) =>
    action.run(
      async () => {
        await work();
        setSuccess(done);
        void list.reload();
      },
      fallback,
      quiet,
    );

  return {
    list,
    action,
    change,
    items: list.data,
    loading: list.busy && list.data.length === 0,
    busy: list.busy || action.busy,
    error: action.error || list.error,
    refresh: () => {
      action.setError('');
      void list.reload();
    },
    search,
    setSearch,
    filter,
    setFilter,
    success,
    setSuccess,
    dismissSuccess: () => setSuccess(''),

    openItem,
    /** Opens an item for answering, with the fields it starts with and a fresh shuffle. */
    showAnswer: (item: Item, startFields: Record<string, string>) => {
      setFields(startFields);
      setSeed(newOrderSeed());
      setReviewing(null);
      setOpenItem(item);
    },
    showReview: (item: Item, answers: Answer[]) => {
      setOpenItem(item);
      setReviewing(answers);
    },
    close: () => {
      setOpenItem(null);
      setReviewing(null);
      setGrading(null);
    },
    fields,
    setField: (key: string, value: string) => setFields((f) => ({ ...f, [key]: value })),
    seed,
    reviewing,
    grading,
    startGrading: (answer: Answer) => {
      setGrades({});
      setGrading(answer);
    },
    stopGrading: () => setGrading(null),
    grades,
    setGrade: (key: string, value: string) => setGrades((g) => ({ ...g, [key]: value })),

    form,
    setForm,
    editingId,
    editing: editingId !== null,
    /** Opens the editor on a new item (`id` null) or on the stored item with that id. */
    startEditor: (id: string | null, start: Form) => {
      setEditingId(id);
      setForm(start);
    },
    closeEditor: () => {
      setForm(null);
      setEditingId(null);
    },
  };
}
