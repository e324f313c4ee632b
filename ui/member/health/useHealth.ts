import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import type { Member } from '../../core/api/member';
import { failureMessage } from '../../core/data/resource';
import * as api from './api';
import { BLANK_RECORD, figures, formOf, passes, type Filter, type HealthEntry, type HealthRecord } from './rules';

export const SUCCESS_MS = 4000;

/** The desk's state; mounted only for caretakers, so nothing is asked for anyone else. */
export function useHealth(member: Member | null) {
  const ownUnit = String(member?.unidade ?? '');
  const [entries, setEntries] = useState<HealthEntry[]>([]);
  const [unitNames, setUnitNames] = useState<string[]>([]);
  const [unit, setUnit] = useState(ownUnit);
  const [search, setSearch] = useState('');
  const [filter, setFilter] = useState<Filter>('all');
  const [editing, setEditing] = useState<HealthEntry | null>(null);
  const [form, setForm] = useState<HealthRecord>(BLANK_RECORD);
  const [loading, setLoading] = useState(false);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState('');
  const [success, setSuccess] = useState('');
  const mounted = useRef(true);
  const newest = useRef(0);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
      clearTimeout(timer.current);
    };
  }, []);

  const loadUnit = useCallback(
    async (name: string) => {
      const mine = ++newest.current;
      setLoading(true);
      setError('');
      try {
        const list = await api.loadEntries(name);
        if (mounted.current && mine === newest.current) setEntries(list);
      } catch (failure) {
        if (mounted.current && mine === newest.current) setError(failureMessage(failure, 'Não foi possível carregar os dados de saúde.'));
      }
      if (mounted.current && mine === newest.current) setLoading(false);
    },
    [],
  );

  useEffect(() => {
    setUnit(ownUnit);
    void loadUnit(ownUnit);
    api.loadUnitNames().then(
      (names) => mounted.current && setUnitNames(names),
      () => mounted.current && setUnitNames([]),
    );
  }, [ownUnit, loadUnit]);

  const chooseUnit = (name: string) => {
    setUnit(name);
    void loadUnit(name);
  };

  const open = (entry: HealthEntry) => {
    setEditing(entry);
    setForm(formOf(entry));
    setError('');
  };

  const save = async () => {
    if (!editing) return;
    setSaving(true);
    setError('');
    try {
      await api.saveRecord(editing.matricula, form);
      if (!mounted.current) return;
      setSuccess('Ficha de saúde atualizada com sucesso.');
      setEditing(null);
      setSaving(false);
      await loadUnit(unit);
      clearTimeout(timer.current);
      timer.current = setTimeout(() => setSuccess(''), SUCCESS_MS);
      return;
    } catch (failure) {
      if (mounted.current) setError(failureMessage(failure, 'Não foi possível salvar a ficha.'));
    }
    if (mounted.current) setSaving(false);
  };

  const visible = useMemo(() => entries.filter((e) => passes(e, search, filter)), [entries, search, filter]);

  return {
    entries,
    visible,
    figures: figures(entries),
    unitNames,
    unit,
    ownUnit,
    chooseUnit,
    search,
    setSearch,
    filter,
    setFilter,
    editing,
    open,
    close: () => setEditing(null),
    form,
    setForm,
    save,
    loading,
    saving,
    error,
    success,
    dismissSuccess: () => setSuccess(''),
  };
}
